/*
 * Maps a file error code to its text, or to nothing when zero.
 */
#include "sistem/dosya_hatasi.hpp"

#include "ortak/os_hatasi.hpp"

namespace lk {

std::optional<std::string> hata_metni(const std::error_code& hata) {
  if (!hata) return std::nullopt;
  return os_hata_metni(hata);
}

}  // namespace lk
