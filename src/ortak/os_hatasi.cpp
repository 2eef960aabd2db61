#include "ortak/os_hatasi.hpp"

#include <cerrno>

#include "ortak/platform.hpp"

namespace lk {

std::string os_hata_metni(int hata_no) {
  return sistem_hata_aciklamasi(hata_no) + " (os error " + std::to_string(hata_no) + ")";
}

std::string os_hata_metni(const std::error_code& kod) {
  if (kod.category() == std::system_category() || kod.category() == std::generic_category()) {
    return os_hata_metni(kod.value());
  }
  return kod.message();
}

std::string son_os_hatasi() { return os_hata_metni(errno); }

}  // namespace lk
