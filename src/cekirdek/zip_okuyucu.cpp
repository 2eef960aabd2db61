#include "cekirdek/zip_okuyucu.hpp"

#include <array>

namespace lk {

std::string zip_hata_metni(zip_error_t* hata) {
  std::string metin = zip_error_strerror(hata);
  return metin;
}

Sonuc<ZipArsivi> ZipArsivi::ac(BaytGorunumu bayt) {
  zip_error_t zhata;
  zip_error_init(&zhata);
  // libzip wants a non-null pointer even for an empty buffer.
  static const std::uint8_t bos = 0;
  const void* veri = bayt.empty() ? &bos : bayt.data();
  zip_source_t* kaynak = zip_source_buffer_create(veri, bayt.size(), 0, &zhata);
  if (kaynak == nullptr) {
    std::string metin = zip_hata_metni(&zhata);
    zip_error_fini(&zhata);
    return lk::hata(metin);
  }
  zip_t* arsiv = zip_open_from_source(kaynak, ZIP_RDONLY, &zhata);
  if (arsiv == nullptr) {
    zip_source_free(kaynak);
    std::string metin = zip_hata_metni(&zhata);
    zip_error_fini(&zhata);
    return lk::hata(metin);
  }
  zip_error_fini(&zhata);
  return ZipArsivi(arsiv);
}

std::int64_t ZipArsivi::girdi_sayisi() const { return zip_get_num_entries(arsiv_.get(), 0); }

Sonuc<void> ZipArsivi::girdiyi_oku(
    std::uint64_t indeks, const std::function<Sonuc<void>(const char*, std::size_t)>& parca) const {
  zip_file_t* dosya = zip_fopen_index(arsiv_.get(), indeks, 0);
  if (dosya == nullptr) return lk::hata(zip_hata_metni(zip_get_error(arsiv_.get())));
  std::array<char, 64 * 1024> tampon;
  for (;;) {
    const zip_int64_t n = zip_fread(dosya, tampon.data(), tampon.size());
    if (n < 0) {
      std::string metin = zip_hata_metni(zip_file_get_error(dosya));
      zip_fclose(dosya);
      return lk::hata(metin);
    }
    if (n == 0) break;
    if (auto s = parca(tampon.data(), static_cast<std::size_t>(n)); !s) {
      zip_fclose(dosya);
      return s;
    }
  }
  // zip_fclose reports a CRC mismatch that the last read did not.
  if (const int kod = zip_fclose(dosya); kod != 0) {
    zip_error_t zhata;
    zip_error_init_with_code(&zhata, kod);
    std::string metin = zip_hata_metni(&zhata);
    zip_error_fini(&zhata);
    return lk::hata(metin);
  }
  return {};
}

Sonuc<std::string> ZipArsivi::girdiyi_metin_oku(std::uint64_t indeks) const {
  std::string metin;
  auto s = girdiyi_oku(indeks, [&](const char* p, std::size_t n) -> Sonuc<void> {
    metin.append(p, n);
    return {};
  });
  if (!s) return lk::hata(s.error());
  return metin;
}

}  // namespace lk
