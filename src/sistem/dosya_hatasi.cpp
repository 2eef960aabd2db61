#include "sistem/dosya_hatasi.hpp"

#include "ortak/os_hatasi.hpp"

namespace lk {

std::optional<std::string> hata_metni(const std::error_code& hata) {
  if (!hata) return std::nullopt;
  return os_hata_metni(hata);
}

std::optional<std::string> gorev_yazma_hatasi(const std::error_code& hata) {
  auto metin = hata_metni(hata);
  if (metin) metin->insert(0, "başlangıç görevi yazılamadı: ");
  return metin;
}

}  // namespace lk
