#include "sistem/calisan_program.hpp"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "ortak/os_hatasi.hpp"

namespace lk {
namespace {

// "a/b/" and "a/b" name the same thing; the root keeps its one "/".
std::filesystem::path sondaki_ayiraclar_olmadan(const std::filesystem::path& yol) {
  std::string s = yol.native();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

std::optional<std::filesystem::path> ust(const std::filesystem::path& yol) {
  const std::filesystem::path p = sondaki_ayiraclar_olmadan(yol);
  if (p.empty() || !p.has_relative_path()) return std::nullopt;
  return p.parent_path();
}

}  // namespace

Sonuc<std::filesystem::path> calisan_program_yolu() {
  std::string tampon(256, '\0');
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", tampon.data(), tampon.size());
    if (n < 0) return hata(son_os_hatasi());
    if (static_cast<std::size_t>(n) < tampon.size()) {
      tampon.resize(static_cast<std::size_t>(n));
      return std::filesystem::path(tampon);
    }
    tampon.resize(tampon.size() * 2);  // may have been cut short: try a larger buffer
  }
}

std::optional<std::filesystem::path> uygulama_paketi(const std::filesystem::path& calistirilabilir) {
  std::optional<std::filesystem::path> p = calistirilabilir;
  for (int i = 0; i < 3 && p; ++i) p = ust(*p);
  if (p) p = sondaki_ayiraclar_olmadan(*p);  // "x.app/" would hide its extension
  return p;
}

std::optional<std::filesystem::path> dosya_adi(const std::filesystem::path& yol) {
  const std::filesystem::path p = sondaki_ayiraclar_olmadan(yol);
  if (!p.has_relative_path()) return std::nullopt;
  std::filesystem::path ad = p.filename();
  if (ad.empty() || ad == "..") return std::nullopt;
  return ad;
}

}  // namespace lk
