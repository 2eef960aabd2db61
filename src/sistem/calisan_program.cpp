/*
 * Finds the running executable and derives paths from it through path and text operations alone,
 * without touching the file system. Trailing slashes are stripped first, so "a/b/" and "a/b" give
 * the same parent and the same file name, and the bundle is found by stepping up three parents.
 */
#include "sistem/calisan_program.hpp"

#include <string>

#include "sistem/platform.hpp"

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

Sonuc<std::filesystem::path> calisan_program_yolu() { return calistirilabilir_yolu(); }

std::optional<std::filesystem::path> uygulama_paketi(const std::filesystem::path& calistirilabilir) {
  std::optional<std::filesystem::path> p = calistirilabilir;
  // For "/A.app/Contents/MacOS/x" the steps give MacOS, Contents, then "/A.app"; "/x" reaches "/"
  // after one step, and the next step gives nothing.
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
