#include "ortak/ev.hpp"

#include <cstdlib>

#include "ortak/utf8.hpp"

namespace lk {

Sonuc<std::filesystem::path> ev_klasoru() {
  const char* ev = std::getenv("HOME");
  if (ev == nullptr || !utf8_gecerli_mi(ev)) return hata("HOME bulunamadı");
  // A relative HOME would put every place under whatever the working folder happens to be,
  // the application copy that the uninstall later removes with "rm -rf" included.
  const std::filesystem::path yol(ev);
  if (!yol.empty() && yol.is_relative()) return hata("HOME bulunamadı");
  return yol;
}

}  // namespace lk
