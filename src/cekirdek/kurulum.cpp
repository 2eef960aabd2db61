#include "cekirdek/kurulum.hpp"

#include <vector>

#include "cekirdek/surum.hpp"
#include "cekirdek/zip_okuyucu.hpp"
#include "ortak/dosya.hpp"
#include "ortak/os_hatasi.hpp"
#include "ortak/utf8.hpp"

namespace lk {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view GUVENSIZ_YOL = "pakette güvensiz dosya yolu";

// Extracts one file entry to `hedef` through a fixed buffer, so an entry that expands to
// more than memory holds still cannot exhaust it.
Sonuc<void> girdiyi_yaz(AcikGirdi& girdi, const fs::path& hedef, std::vector<char>& tampon) {
  auto yazma_hatasi = [&](const std::string& neden) {
    return hata("dosya yazılamadı (" + yol_metni(hedef) + "): " + neden);
  };
  auto yazici = DosyaYazici::ac(hedef);
  if (!yazici) return yazma_hatasi(yazici.error());
  for (;;) {
    auto n = girdi.oku(tampon.data(), tampon.size());
    if (!n) return hata(n.error());
    if (*n == 0) break;
    if (auto s = yazici->yaz(tampon.data(), *n); !s) return yazma_hatasi(s.error());
  }
  if (auto s = girdi.kapat(); !s) return s;
  if (auto s = yazici->kapat(); !s) return yazma_hatasi(s.error());
  return {};
}

Sonuc<void> arsivi_ac(const ZipArsivi& arsiv, const fs::path& d) {
  const std::int64_t adet = arsiv.girdi_sayisi();
  // Entries of one folder usually follow each other; nothing in the extraction removes a
  // folder, so one that was made stays.
  fs::path son_klasor;
  // One buffer for all entries, on the heap: the caller may be a worker with a small stack.
  std::vector<char> tampon(256 * 1024);
  for (std::int64_t i = 0; i < adet; ++i) {
    const auto indeks = static_cast<std::uint64_t>(i);
    auto girdi = arsiv.girdiyi_ac(indeks);
    if (!girdi) return hata(girdi.error());

    const char* ad_c = zip_get_name(arsiv.ham(), indeks, 0);
    if (ad_c == nullptr) return hata(zip_hata_metni(zip_get_error(arsiv.ham())));
    const std::string ad = ad_c;
    // libzip shows a NUL in a name as a blank; the stored bytes tell the truth.
    if (!guvenli_ad_mi(ad) || arsiv.ham_ad(indeks).find('\0') != std::string::npos) {
      return hata(std::string(GUVENSIZ_YOL));
    }

    const fs::path hedef = d / ad;
    std::error_code ec;
    if (ad.ends_with('/') || ad.ends_with('\\')) {
      fs::create_directories(hedef, ec);
      if (ec) return hata(os_hata_metni(ec));
      continue;
    }
    if (hedef.parent_path() != son_klasor) {
      fs::create_directories(hedef.parent_path(), ec);
      if (ec) return hata(os_hata_metni(ec));
      son_klasor = hedef.parent_path();
    }
    if (auto s = girdiyi_yaz(*girdi, hedef, tampon); !s) return s;
  }
  return {};
}

// What the package unpacks to, by the sizes its entries declare (extraction holds each entry
// to its declared size). The sum is kept exact however large the declared sizes are.
Sonuc<void> acilmis_boyu_denetle(BaytGorunumu paket) {
  auto arsiv = ZipArsivi::ac(paket);
  if (!arsiv) return hata("paket okunamadı: " + arsiv.error());
  __extension__ using Toplam = unsigned __int128;
  Toplam toplam = 0;
  for (std::int64_t i = 0; i < arsiv->girdi_sayisi(); ++i) {
    const auto boy = arsiv->girdi_boyu(static_cast<std::uint64_t>(i));
    if (!boy) return hata(boy.error());
    toplam += *boy;
  }
  if (toplam <= ACILMIS_SINIRI) return {};
  std::string ondalik;
  do {
    ondalik.insert(ondalik.begin(), static_cast<char>('0' + static_cast<int>(toplam % 10)));
    toplam /= 10;
  } while (toplam != 0);
  return hata("paket çok büyük: açılınca " + ondalik + " bayt");
}

}  // namespace

bool guvenli_ad_mi(std::string_view ad) {
  if (ad.find('\0') != std::string_view::npos || ad.starts_with('/')) return false;
  int derinlik = 0;
  for (;;) {
    const std::size_t bolu = ad.find('/');
    const std::string_view parca = ad.substr(0, bolu);
    if (parca == "..") {
      if (--derinlik < 0) return false;
    } else if (!parca.empty() && parca != ".") {
      ++derinlik;
    }
    if (bolu == std::string_view::npos) return true;
    ad.remove_prefix(bolu + 1);
  }
}

bool surum_klasoru_mu(const fs::path& yol) {
  static const std::string onek = std::string(EKLENTI_KIMLIGI) + "_";
  if (!utf8_kayipli(yol.filename().native()).starts_with(onek)) return false;
  std::error_code ec;
  return fs::is_directory(yol, ec);
}

std::vector<fs::path> surum_klasorleri(const UxpKlasoru& uxp) {
  std::vector<fs::path> klasorler;
  std::error_code ec;
  fs::directory_iterator it(harici_klasoru(uxp), ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    if (surum_klasoru_mu(it->path())) klasorler.push_back(it->path());
  }
  return klasorler;
}

Sonuc<std::string> eklentiyi_kur(const UxpKlasoru& uxp, BaytGorunumu paket) {
  auto surum = paket_surumu(paket);
  if (!surum) return surum;
  const std::string& v = *surum;
  if (v.find('/') != std::string::npos) return hata(std::string(GUVENSIZ_YOL));
  // The system cuts a path at a NUL: "1.0\0x" would install into the folder of "1.0".
  if (v.find('\0') != std::string::npos) return hata("eklenti klasörü açılamadı: sürüm metni NUL baytı içeriyor");
  // A hostile package fills the disk by expanding, not by its own size: refuse it while
  // nothing has been touched yet.
  if (auto s = acilmis_boyu_denetle(paket); !s) return hata(s.error());

  std::error_code ec;
  for (const fs::path& eski : surum_klasorleri(uxp)) {
    // remove_all removes a link as a link and never enters its target.
    fs::remove_all(eski, ec);
    if (ec) return hata("eski sürüm silinemedi (" + yol_metni(eski) + "): " + os_hata_metni(ec));
  }

  const fs::path d = eklenti_klasoru(uxp, v);
  fs::create_directories(d, ec);
  if (ec) return hata("eklenti klasörü açılamadı: " + os_hata_metni(ec));

  auto temizle = [&](std::string neden) {
    std::error_code yoksay;
    fs::remove_all(d, yoksay);
    return hata(std::move(neden));
  };

  auto arsiv = ZipArsivi::ac(paket);
  if (!arsiv) return temizle("paket okunamadı: " + arsiv.error());
  if (auto s = arsivi_ac(*arsiv, d); !s) return temizle(s.error());

  // The plugin only offers updates when it finds this file; a package works without it.
  (void)dosya_yaz(d / ISARET_DOSYASI, ISARET_ICERIGI);

  if (auto s = ps_json_guncelle(uxp, v); !s) return temizle(s.error());
  return v;
}

}  // namespace lk
