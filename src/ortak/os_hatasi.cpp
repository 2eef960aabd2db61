#include "ortak/os_hatasi.hpp"

#include <cerrno>
#include <cstring>

#include "ortak/utf8.hpp"

namespace lk {

std::string os_hata_metni(int hata_no) {
  char tampon[256];
  // GNU strerror_r may return a static string instead of filling the buffer. Its text follows
  // the locale, which need not be UTF-8.
  const char* metin = ::strerror_r(hata_no, tampon, sizeof tampon);
  return utf8_kayipli(metin) + " (os error " + std::to_string(hata_no) + ")";
}

std::string os_hata_metni(const std::error_code& kod) {
  if (kod.category() == std::system_category() || kod.category() == std::generic_category()) {
    return os_hata_metni(kod.value());
  }
  return kod.message();
}

std::string son_os_hatasi() { return os_hata_metni(errno); }

}  // namespace lk
