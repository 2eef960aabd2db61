#include "cekirdek/zip_okuyucu.hpp"

#include <array>

namespace lk {

std::string zip_hata_metni(zip_error_t* hata) {
  std::string metin = zip_error_strerror(hata);
  return metin;
}

namespace {

std::string kod_metni(int kod) {
  zip_error_t zhata;
  zip_error_init_with_code(&zhata, kod);
  std::string metin = zip_hata_metni(&zhata);
  zip_error_fini(&zhata);
  return metin;
}

}  // namespace

AcikGirdi::~AcikGirdi() {
  if (dosya_ != nullptr) zip_fclose(dosya_);
}

Sonuc<std::size_t> AcikGirdi::oku(char* tampon, std::size_t boy) {
  const zip_int64_t n = zip_fread(dosya_, tampon, boy);
  if (n < 0) return lk::hata(zip_hata_metni(zip_file_get_error(dosya_)));
  return static_cast<std::size_t>(n);
}

Sonuc<void> AcikGirdi::kapat() {
  zip_file_t* d = dosya_;
  dosya_ = nullptr;
  // zip_fclose reports a CRC mismatch that the last read did not.
  if (const int kod = zip_fclose(d); kod != 0) return lk::hata(kod_metni(kod));
  return {};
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

Sonuc<AcikGirdi> ZipArsivi::girdiyi_ac(std::uint64_t indeks) const {
  zip_file_t* dosya = zip_fopen_index(arsiv_.get(), indeks, 0);
  if (dosya == nullptr) return lk::hata(zip_hata_metni(zip_get_error(arsiv_.get())));
  return AcikGirdi(dosya);
}

Sonuc<void> ZipArsivi::girdiyi_oku(
    std::uint64_t indeks, const std::function<Sonuc<void>(const char*, std::size_t)>& parca) const {
  auto girdi = girdiyi_ac(indeks);
  if (!girdi) return lk::hata(girdi.error());
  std::array<char, 64 * 1024> tampon;
  for (;;) {
    auto n = girdi->oku(tampon.data(), tampon.size());
    if (!n) return lk::hata(n.error());
    if (*n == 0) break;
    if (auto s = parca(tampon.data(), *n); !s) return s;
  }
  return girdi->kapat();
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

namespace {

std::uint64_t sayi(BaytGorunumu b, std::size_t konum, int boy) {
  std::uint64_t d = 0;
  for (int i = boy - 1; i >= 0; --i) d = (d << 8) | b[konum + static_cast<std::size_t>(i)];
  return d;
}

}  // namespace

std::vector<std::string> ham_girdi_adlari(BaytGorunumu b) {
  constexpr std::size_t SON_KAYIT = 22, ZIP64_BULUCU = 20, MERKEZ_BASLIK = 46;
  if (b.size() < SON_KAYIT) return {};
  // The end record sits at most a 65,535-byte comment away from the end.
  std::size_t son = b.size() - SON_KAYIT;
  const std::size_t en_geri = b.size() >= SON_KAYIT + 65535 ? b.size() - SON_KAYIT - 65535 : 0;
  for (;; --son) {
    if (sayi(b, son, 4) == 0x06054b50 && son + SON_KAYIT + sayi(b, son + 20, 2) == b.size()) break;
    if (son == en_geri) return {};
  }
  std::uint64_t adet = sayi(b, son + 10, 2);
  std::uint64_t konum = sayi(b, son + 16, 4);
  if ((adet == 0xFFFF || konum == 0xFFFFFFFF) && son >= ZIP64_BULUCU && sayi(b, son - ZIP64_BULUCU, 4) == 0x07064b50) {
    const std::uint64_t z64 = sayi(b, son - ZIP64_BULUCU + 8, 8);
    if (z64 > b.size() || b.size() - z64 < 56 || sayi(b, z64, 4) != 0x06064b50) return {};
    adet = sayi(b, z64 + 32, 8);
    konum = sayi(b, z64 + 48, 8);
  }
  std::vector<std::string> adlar;
  for (std::uint64_t i = 0; i < adet; ++i) {
    if (konum > b.size() || b.size() - konum < MERKEZ_BASLIK || sayi(b, konum, 4) != 0x02014b50) return {};
    const std::uint64_t ad_boyu = sayi(b, konum + 28, 2);
    const std::uint64_t kalan = sayi(b, konum + 30, 2) + sayi(b, konum + 32, 2);
    if (b.size() - konum - MERKEZ_BASLIK < ad_boyu + kalan) return {};
    adlar.emplace_back(reinterpret_cast<const char*>(b.data() + konum + MERKEZ_BASLIK), ad_boyu);
    konum += MERKEZ_BASLIK + ad_boyu + kalan;
  }
  return adlar;
}

}  // namespace lk
