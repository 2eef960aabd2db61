#pragma once
// Test helpers around the stand-ins of the macOS programs: environment variables set for the
// life of a test (each test runs in its own process, so this is safe under ctest -j), a
// PATH with the stand-ins first, and the record of their calls.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "destek/gecici_klasor.hpp"

namespace lk::test {

inline const std::filesystem::path TAKLITLER = TAKLIT_KLASORU;

// Sets (or, with nothing, removes) an environment variable and puts the old value back.
class OrtamDegiskeni {
 public:
  OrtamDegiskeni(std::string ad, const std::optional<std::string>& deger) : ad_(std::move(ad)) {
    if (const char* eski = ::getenv(ad_.c_str())) eski_ = eski;
    if (deger) {
      ::setenv(ad_.c_str(), deger->c_str(), 1);
    } else {
      ::unsetenv(ad_.c_str());
    }
  }
  ~OrtamDegiskeni() {
    if (eski_) {
      ::setenv(ad_.c_str(), eski_->c_str(), 1);
    } else {
      ::unsetenv(ad_.c_str());
    }
  }
  OrtamDegiskeni(const OrtamDegiskeni&) = delete;
  OrtamDegiskeni& operator=(const OrtamDegiskeni&) = delete;

 private:
  std::string ad_;
  std::optional<std::string> eski_;
};

// PATH with `klasor` alone first, the system's folders after it.
inline std::string on_yol(const std::filesystem::path& klasor) {
  const char* eski = ::getenv("PATH");
  return klasor.string() + ":" + (eski ? eski : "/usr/bin:/bin");
}

// A folder holding links to the stand-ins, all but `haric`; used alone as PATH it makes the
// left-out programs missing (the stand-ins themselves need nothing from PATH).
inline std::filesystem::path taklit_klasoru(const GeciciKlasor& gecici,
                                            std::initializer_list<std::string> haric) {
  const auto bin = gecici / "bin";
  std::filesystem::create_directories(bin);
  for (const char* ad : {"ps", "id", "ditto", "launchctl", "lsregister", "osascript", "open"}) {
    if (std::find(haric.begin(), haric.end(), ad) != haric.end()) continue;
    std::filesystem::create_symlink(TAKLITLER / ad, bin / ad);
  }
  return bin;
}

// The calls the stand-ins recorded, one "name<TAB>arg<TAB>…" line each.
inline std::vector<std::string> kayit_satirlari(const std::filesystem::path& kayit) {
  std::vector<std::string> satirlar;
  std::istringstream akis(dosya_oku(kayit));
  for (std::string s; std::getline(akis, s);) satirlar.push_back(s);
  return satirlar;
}

}  // namespace lk::test
