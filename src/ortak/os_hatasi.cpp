#include "ortak/os_hatasi.hpp"

#include <cerrno>

#include "ortak/platform.hpp"
#include "ortak/utf8.hpp"

namespace lk {

std::string os_hata_metni(int hata_no) {
  // The system's text follows the locale, which need not be UTF-8.
  return utf8_kayipli(sistem_hata_aciklamasi(hata_no)) + " (os error " + std::to_string(hata_no) + ")";
}

std::string os_hata_metni(const std::error_code& kod) {
  if (kod.category() == std::system_category() || kod.category() == std::generic_category()) {
    return os_hata_metni(kod.value());
  }
  return kod.message();
}

std::string son_os_hatasi() { return os_hata_metni(errno); }

}  // namespace lk
