#include "ortak/platform.hpp"

#include <cstring>

namespace lk {

std::string sistem_hata_aciklamasi(int hata_no) {
  char tampon[256];
  // GNU strerror_r may return a static string instead of filling the buffer.
  return ::strerror_r(hata_no, tampon, sizeof tampon);
}

}  // namespace lk
