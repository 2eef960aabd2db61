#include "ortak/ev.hpp"

#include <cstdlib>

#include "ortak/utf8.hpp"

namespace lk {

Sonuc<std::filesystem::path> ev_klasoru() {
  const char* ev = std::getenv("HOME");
  if (ev == nullptr || !utf8_gecerli_mi(ev)) return hata("HOME bulunamadı");
  return std::filesystem::path(ev);
}

}  // namespace lk
