#pragma once
// A unique temporary folder that is removed with everything inside it, even after a test
// made parts of it unreadable.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace lk::test {

class GeciciKlasor {
 public:
  GeciciKlasor() {
    std::string sablon = (std::filesystem::temp_directory_path() / "lk-test-XXXXXX").string();
    if (::mkdtemp(sablon.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    yol_ = sablon;
  }
  ~GeciciKlasor() {
    std::error_code ec;
    // Give back write and search rights first so the removal can enter every folder.
    for (auto it = std::filesystem::recursive_directory_iterator(
             yol_, std::filesystem::directory_options::skip_permission_denied, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (it->is_directory(ec) && !it->is_symlink(ec)) {
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
      }
    }
    std::filesystem::permissions(yol_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(yol_, ec);
  }
  GeciciKlasor(const GeciciKlasor&) = delete;
  GeciciKlasor& operator=(const GeciciKlasor&) = delete;

  const std::filesystem::path& yol() const { return yol_; }
  std::filesystem::path operator/(const std::filesystem::path& p) const { return yol_ / p; }

 private:
  std::filesystem::path yol_;
};

inline void dosya_yaz(const std::filesystem::path& p, const std::string& icerik) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(icerik.data(), static_cast<std::streamsize>(icerik.size()));
}

inline std::string dosya_oku(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Every file, folder and link below `kok`, with file contents and link targets: two trees
// compare equal only when nothing in them changed.
inline std::map<std::string, std::string> agac(const std::filesystem::path& kok) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> girdiler;
  std::error_code ec;
  if (!fs::exists(kok, ec)) return girdiler;
  for (auto it = fs::recursive_directory_iterator(kok); it != fs::recursive_directory_iterator(); ++it) {
    const std::string ad = fs::relative(it->path(), kok).string();
    if (it->is_symlink()) {
      girdiler[ad] = "-> " + fs::read_symlink(it->path()).string();
    } else if (it->is_directory()) {
      girdiler[ad] = "<klasör>";
    } else {
      girdiler[ad] = dosya_oku(it->path());
    }
  }
  return girdiler;
}

}  // namespace lk::test
