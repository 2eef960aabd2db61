#include "cekirdek/zip_okuyucu.hpp"

#include <zlib.h>

#include <array>
#include <cstring>

#include "ortak/utf8.hpp"

namespace lk {

std::string zip_hata_metni(zip_error_t* hata) { return utf8_kayipli(zip_error_strerror(hata)); }

namespace {

std::string kod_metni(int kod) {
  zip_error_t zhata;
  zip_error_init_with_code(&zhata, kod);
  std::string metin = zip_hata_metni(&zhata);
  zip_error_fini(&zhata);
  return metin;
}

// Little-endian number of `boy` bytes at `konum`; the caller has checked the bounds.
std::uint64_t sayi(BaytGorunumu b, std::uint64_t konum, int boy) {
  std::uint64_t d = 0;
  for (int i = boy - 1; i >= 0; --i) d = (d << 8) | b[konum + static_cast<std::uint64_t>(i)];
  return d;
}

bool sigar_mi(BaytGorunumu b, std::uint64_t konum, std::uint64_t boy) {
  return konum <= b.size() && b.size() - konum >= boy;
}

constexpr std::uint64_t SON_KAYIT = 22, ZIP64_BULUCU = 20, ZIP64_SON_KAYIT = 56, MERKEZ_BASLIK = 46;
constexpr std::uint16_t UTF8_AD_ALANI = 0x7075;

// One entry's name: as stored, and as libzip hands it out.
struct HamAd {
  std::string ad;
  std::string gorunen;
};

// Whether libzip takes a name field as UTF-8: printable ASCII, tab, line feed, carriage return
// and byte sequences shaped like UTF-8 (lead byte and continuation bytes only).
bool libzip_utf8_sayar_mi(std::string_view ad) {
  for (std::size_t i = 0; i < ad.size(); ++i) {
    const auto c = static_cast<std::uint8_t>(ad[i]);
    if ((c > 31 && c < 128) || c == '\r' || c == '\n' || c == '\t') continue;
    const std::size_t ek = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 0;
    if (ek == 0 || i + ek >= ad.size()) return false;
    for (std::size_t j = 1; j <= ek; ++j) {
      if ((static_cast<std::uint8_t>(ad[i + j]) & 0xC0) != 0x80) return false;
    }
    i += ek;
  }
  return true;
}

// libzip reads a header name with every NUL turned into a blank, and then takes the Info-ZIP
// UTF-8 name field instead when its checksum matches that name and its text counts as UTF-8.
HamAd ad_coz(std::string_view baslik_adi, BaytGorunumu ek_alanlar) {
  HamAd sonuc{std::string(baslik_adi), std::string(baslik_adi)};
  for (char& c : sonuc.gorunen) {
    if (c == '\0') c = ' ';
  }
  for (std::uint64_t k = 0; sigar_mi(ek_alanlar, k, 4);) {
    const auto kimlik = sayi(ek_alanlar, k, 2);
    const auto boy = sayi(ek_alanlar, k + 2, 2);
    if (!sigar_mi(ek_alanlar, k + 4, boy)) break;
    if (kimlik == UTF8_AD_ALANI) {
      const auto* alan = ek_alanlar.data() + k + 4;
      const auto crc = crc32(0, reinterpret_cast<const Bytef*>(sonuc.gorunen.data()),
                             static_cast<uInt>(sonuc.gorunen.size()));
      const std::string_view utf8_ad(reinterpret_cast<const char*>(alan + 5), boy >= 5 ? boy - 5 : 0);
      if (boy >= 5 && alan[0] == 1 && crc == sayi(ek_alanlar, k + 5, 4) && libzip_utf8_sayar_mi(utf8_ad)) {
        sonuc.ad = sonuc.gorunen = std::string(utf8_ad);
      }
      break;  // libzip looks at the first such field only
    }
    k += 4 + boy;
  }
  return sonuc;
}

// Walks the central directory that the end record at `son` names; nothing when it does not
// lead to whole records.
std::optional<std::vector<HamAd>> merkezi_oku(BaytGorunumu b, std::uint64_t son) {
  std::uint64_t adet = sayi(b, son + 10, 2);
  std::uint64_t konum = sayi(b, son + 16, 4);
  if ((adet == 0xFFFF || konum == 0xFFFFFFFF) && son >= ZIP64_BULUCU &&
      sayi(b, son - ZIP64_BULUCU, 4) == 0x07064b50) {
    const std::uint64_t z64 = sayi(b, son - ZIP64_BULUCU + 8, 8);
    if (!sigar_mi(b, z64, ZIP64_SON_KAYIT) || sayi(b, z64, 4) != 0x06064b50) return std::nullopt;
    adet = sayi(b, z64 + 32, 8);
    konum = sayi(b, z64 + 48, 8);
  }
  std::vector<HamAd> adlar;
  for (std::uint64_t i = 0; i < adet; ++i) {
    if (!sigar_mi(b, konum, MERKEZ_BASLIK) || sayi(b, konum, 4) != 0x02014b50) return std::nullopt;
    const std::uint64_t ad_boyu = sayi(b, konum + 28, 2);
    const std::uint64_t ek_boyu = sayi(b, konum + 30, 2);
    const std::uint64_t not_boyu = sayi(b, konum + 32, 2);
    if (!sigar_mi(b, konum + MERKEZ_BASLIK, ad_boyu + ek_boyu + not_boyu)) return std::nullopt;
    const auto* ad = reinterpret_cast<const char*>(b.data() + konum + MERKEZ_BASLIK);
    adlar.push_back(ad_coz(std::string_view(ad, ad_boyu), b.subspan(konum + MERKEZ_BASLIK + ad_boyu, ek_boyu)));
    konum += MERKEZ_BASLIK + ad_boyu + ek_boyu + not_boyu;
  }
  return adlar;
}

// The end record lies within a 65,535-byte comment of the end; bytes after the comment are
// tolerated by readers, so the search goes backwards over all of that and takes the first
// record whose comment fits and whose directory can be walked.
Sonuc<std::vector<HamAd>> ham_adlari_oku(BaytGorunumu b) {
  if (b.size() < SON_KAYIT) return hata(kod_metni(ZIP_ER_NOZIP));
  const std::uint64_t en_geri = b.size() >= SON_KAYIT + 0xFFFF ? b.size() - SON_KAYIT - 0xFFFF : 0;
  bool bulundu = false;
  for (std::uint64_t son = b.size() - SON_KAYIT;; --son) {
    if (sayi(b, son, 4) == 0x06054b50 && son + SON_KAYIT + sayi(b, son + 20, 2) <= b.size()) {
      bulundu = true;
      if (auto adlar = merkezi_oku(b, son)) return std::move(*adlar);
    }
    if (son == en_geri) break;
  }
  return hata(kod_metni(bulundu ? ZIP_ER_INCONS : ZIP_ER_NOZIP));
}

}  // namespace

AcikGirdi::~AcikGirdi() {
  if (dosya_ != nullptr) zip_fclose(dosya_);
}

Sonuc<std::size_t> AcikGirdi::oku(char* tampon, std::size_t boy) {
  const zip_int64_t n = zip_fread(dosya_, tampon, boy);
  if (n < 0) return lk::hata(zip_hata_metni(zip_file_get_error(dosya_)));
  okunan_ += static_cast<std::uint64_t>(n);
  // libzip bounds what it reads of the compressed data, not what that data inflates to.
  if (okunan_ > boy_) return lk::hata(kod_metni(ZIP_ER_CRC));
  return static_cast<std::size_t>(n);
}

Sonuc<void> AcikGirdi::kapat() {
  zip_file_t* d = dosya_;
  dosya_ = nullptr;
  // zip_fclose reports a CRC mismatch that the last read did not.
  if (const int kod = zip_fclose(d); kod != 0) return lk::hata(kod_metni(kod));
  return {};
}

Sonuc<std::string> AcikGirdi::hepsini_oku() {
  std::string metin;
  std::array<char, 64 * 1024> tampon;
  for (;;) {
    auto n = oku(tampon.data(), tampon.size());
    if (!n) return lk::hata(n.error());
    if (*n == 0) break;
    metin.append(tampon.data(), *n);
  }
  if (auto s = kapat(); !s) return lk::hata(s.error());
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
  zip_t* z = zip_open_from_source(kaynak, ZIP_RDONLY, &zhata);
  if (z == nullptr) {
    zip_source_free(kaynak);
    std::string metin = zip_hata_metni(&zhata);
    zip_error_fini(&zhata);
    return lk::hata(metin);
  }
  zip_error_fini(&zhata);
  std::unique_ptr<zip_t, Kapatici> arsiv(z);

  auto adlar = ham_adlari_oku(bayt);
  if (!adlar) return lk::hata(adlar.error());
  // The names read by hand must be the entries libzip will hand out, one for one.
  if (static_cast<std::int64_t>(adlar->size()) != zip_get_num_entries(z, 0)) return lk::hata(kod_metni(ZIP_ER_INCONS));
  std::vector<std::string> ham;
  ham.reserve(adlar->size());
  for (std::size_t i = 0; i < adlar->size(); ++i) {
    const char* ad = zip_get_name(z, i, ZIP_FL_ENC_RAW);
    if (ad == nullptr || (*adlar)[i].gorunen != ad) return lk::hata(kod_metni(ZIP_ER_INCONS));
    ham.push_back(std::move((*adlar)[i].ad));
  }
  return ZipArsivi(arsiv.release(), std::move(ham));
}

std::int64_t ZipArsivi::girdi_sayisi() const { return zip_get_num_entries(arsiv_.get(), 0); }

std::optional<std::uint64_t> ZipArsivi::bul(const std::string& ad) const {
  const zip_int64_t indeks = zip_name_locate(arsiv_.get(), ad.c_str(), ZIP_FL_ENC_RAW);
  if (indeks < 0) return std::nullopt;
  return static_cast<std::uint64_t>(indeks);
}

Sonuc<std::uint64_t> ZipArsivi::girdi_boyu(std::uint64_t indeks) const {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(arsiv_.get(), indeks, 0, &st) != 0) return lk::hata(zip_hata_metni(zip_get_error(arsiv_.get())));
  if ((st.valid & ZIP_STAT_SIZE) == 0) return lk::hata(kod_metni(ZIP_ER_INCONS));
  return st.size;
}

Sonuc<AcikGirdi> ZipArsivi::girdiyi_ac(std::uint64_t indeks) const {
  const auto boy = girdi_boyu(indeks);
  if (!boy) return lk::hata(boy.error());
  zip_file_t* dosya = zip_fopen_index(arsiv_.get(), indeks, 0);
  if (dosya == nullptr) return lk::hata(zip_hata_metni(zip_get_error(arsiv_.get())));
  return AcikGirdi(dosya, *boy);
}

}  // namespace lk
