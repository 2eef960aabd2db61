#include "cekirdek/kurulum.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <vector>

#include "cekirdek/surum.hpp"
#include "cekirdek/zip_okuyucu.hpp"
#include "ortak/dosya.hpp"
#include "ortak/os_hatasi.hpp"
#include "ortak/takas.hpp"
#include "ortak/utf8.hpp"

namespace lk {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view GUVENSIZ_YOL = "pakette güvensiz dosya yolu";

// Extracts one file entry to `hedef` through a fixed buffer, so an entry that expands to
// more than memory holds still cannot exhaust it. A failure names `gosterilen`, the place the
// file would have had once installed.
Sonuc<void> girdiyi_yaz(AcikGirdi& girdi, const fs::path& hedef, const fs::path& gosterilen,
                        std::vector<char>& tampon) {
  auto yazma_hatasi = [&](const std::string& neden) {
    return hata("dosya yazılamadı (" + yol_metni(gosterilen) + "): " + neden);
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

// Extracts into the staging folder `hazirlik`; texts name the places below `d`, the folder
// the files are meant for.
Sonuc<void> arsivi_ac(const ZipArsivi& arsiv, const fs::path& hazirlik, const fs::path& d) {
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

    const fs::path hedef = hazirlik / ad;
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
    if (auto s = girdiyi_yaz(*girdi, hedef, d / ad, tampon); !s) return s;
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

// Every name this installation gives a folder for a while starts with this: the host loads
// only what PS.json names, and no version folder name ("com.lumikarta.sarnilova_…") starts so.
constexpr std::string_view GIZLI_ONEK = ".com.lumikarta.sarnilova.";
// The new version while it is unpacked.
constexpr std::string_view HAZIRLIK_ONEKI = ".com.lumikarta.sarnilova.yeni-";
// The registered version's folder moved aside for its own reinstall, its name ending in "_"
// and the version, so that an interrupted run can be put back.
constexpr std::string_view KENAR_ONEKI = ".com.lumikarta.sarnilova.eski-";
// What is on its way out.
constexpr std::string_view SILINECEK_ONEKI = ".com.lumikarta.sarnilova.silinecek-";
// An empty folder that stands from the unpacking until the replaced folders are gone: a run
// killed in between leaves it, and tells the next run that a version folder PS.json does not
// name is that run's leftover.
constexpr std::string_view DEGISIYOR_ONEKI = ".com.lumikarta.sarnilova.degisiyor-";

bool gizli_mi(const fs::path& yol) { return yol.filename().native().starts_with(GIZLI_ONEK); }

bool yerinde_mi(const fs::path& yol) {
  std::error_code yoksay;
  return fs::exists(fs::symlink_status(yol, yoksay));
}

fs::path gizli_ad(const fs::path& harici, std::string_view onek, std::string_view sonek = {}) {
  return harici / (std::string(onek) + rastgele_ad_eki() + std::string(sonek));
}

// A new empty staging folder in `harici`.
Sonuc<fs::path> hazirlik_klasoru_ac(const fs::path& harici) {
  for (int deneme = 0; deneme < 100; ++deneme) {
    const fs::path yol = gizli_ad(harici, HAZIRLIK_ONEKI);
    if (::mkdir(yol.c_str(), 0777) == 0) return yol;
    if (errno != EEXIST) return hata(son_os_hatasi());
  }
  return hata(os_hata_metni(EEXIST));
}

// `yol` moved under a fresh hidden name of `onek`, `sonek` after the random part.
Sonuc<fs::path> kenara_al(const fs::path& yol, std::string_view onek, std::string_view sonek = {}) {
  const fs::path kenar = gizli_ad(yol.parent_path(), onek, sonek);
  std::error_code ec;
  fs::rename(yol, kenar, ec);
  if (ec) return hata(os_hata_metni(ec));
  return kenar;
}

// Removes `yol` with everything inside it (a link as a link), first moving it out of sight so
// that what a failure or a kill leaves is a hidden leftover, never part of a version folder.
// Failures are ignored: the next installation clears what stays.
void ortadan_kaldir(const fs::path& yol) {
  fs::path silinecek = yol;
  if (!gizli_mi(yol)) {
    if (auto k = kenara_al(yol, SILINECEK_ONEKI)) silinecek = *k;
  }
  std::error_code yoksay;
  fs::remove_all(silinecek, yoksay);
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

void yarim_kalanlari_temizle(const UxpKlasoru& uxp) {
  std::error_code ec;
  // A rewrite of PS.json or of its backup killed before its rename.
  const fs::path kayit_klasoru = ps_json_yolu(uxp).parent_path();
  for (fs::directory_iterator it(kayit_klasoru, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string ad = it->path().filename().native();
    if (ad.starts_with("PS.json") && ad.find(GECICI_DOSYA_EKI) != std::string::npos) {
      std::error_code yoksay;
      fs::remove(it->path(), yoksay);
    }
  }

  const fs::path harici = harici_klasoru(uxp);
  std::vector<fs::path> gizliler;
  for (fs::directory_iterator it(harici, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    if (gizli_mi(it->path())) gizliler.push_back(it->path());
  }
  if (gizliler.empty()) return;

  // Interrupted between moving the registered folder aside and renaming the new one in (only
  // where the file system cannot swap them in one step): PS.json names a folder that is
  // missing, and the whole old one waits aside under a name ending in its version.
  if (const auto v = kayitli_surum(uxp)) {
    const fs::path d = eklenti_klasoru(uxp, *v);
    const std::string sonek = "_" + *v;
    const std::size_t boy = KENAR_ONEKI.size() + rastgele_ad_eki().size() + sonek.size();
    for (const fs::path& g : gizliler) {
      if (yerinde_mi(d)) break;
      const std::string ad = g.filename().native();
      if (ad.size() != boy || !ad.starts_with(KENAR_ONEKI) || !ad.ends_with(sonek)) continue;
      if (!var_mi(g / "manifest.json")) continue;
      std::error_code yoksay;
      fs::rename(g, d, yoksay);
    }
  }
  bool degisiyordu = false;
  for (const fs::path& g : gizliler) {
    degisiyordu = degisiyordu || g.filename().native().starts_with(DEGISIYOR_ONEKI);
    std::error_code yoksay;
    fs::remove_all(g, yoksay);
  }

  // Killed while the folders changed (the new one renamed in but not yet registered, or
  // registered while the replaced one had not gone yet): only one version is ever installed,
  // so once PS.json names a folder that is there, any other version folder is that run's.
  if (!degisiyordu) return;
  const auto kurulu = kurulu_surum(uxp);
  if (!kurulu) return;
  const fs::path ad = eklenti_klasoru(uxp, *kurulu).filename();
  for (const fs::path& k : surum_klasorleri(uxp)) {
    if (k.filename() != ad) ortadan_kaldir(k);
  }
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

  yarim_kalanlari_temizle(uxp);
  const fs::path harici = harici_klasoru(uxp);
  const fs::path d = eklenti_klasoru(uxp, v);
  // Listed before anything moves: these go once the new version is registered.
  const std::vector<fs::path> eskiler = surum_klasorleri(uxp);

  std::error_code ec;
  fs::create_directories(harici, ec);
  if (ec) return hata("eklenti klasörü açılamadı: " + os_hata_metni(ec));
  // A file (or a dangling link) under the version's name is no version folder: it stays, and
  // the version's folder cannot be made there.
  if (yerinde_mi(d) && !surum_klasoru_mu(d)) return hata("eklenti klasörü açılamadı: " + os_hata_metni(ENOTDIR));

  // 1. The new version is unpacked out of sight, beside the installed ones.
  auto hazirlik = hazirlik_klasoru_ac(harici);
  if (!hazirlik) return hata("eklenti klasörü açılamadı: " + hazirlik.error());
  const fs::path s = *hazirlik;
  // Without it, what a run killed from here on leaves visible waits for the next installation.
  const fs::path iz = gizli_ad(harici, DEGISIYOR_ONEKI);
  (void)::mkdir(iz.c_str(), 0777);
  auto izi_kaldir = [&] { (void)::rmdir(iz.c_str()); };
  auto vazgec = [&](std::string neden) {
    ortadan_kaldir(s);
    izi_kaldir();
    return hata(std::move(neden));
  };
  auto arsiv = ZipArsivi::ac(paket);
  if (!arsiv) return vazgec("paket okunamadı: " + arsiv.error());
  if (auto r = arsivi_ac(*arsiv, s, d); !r) return vazgec(r.error());
  // The plugin only offers updates when it finds this file; a package works without it.
  (void)dosya_yaz(s / ISARET_DOSYASI, ISARET_ICERIGI);

  // 2. Put in place. A folder already under the version's name (a reinstall) is swapped with
  // the new one in one step, so that PS.json, which may name it, always finds it whole; where
  // that cannot be done, it is moved aside first and the new one renamed in.
  bool takas = false;
  std::optional<fs::path> kenardaki;
  if (yerinde_mi(d)) {
    if (yerlerini_degistir(s, d)) {
      takas = true;  // `s` now holds the old folder
    } else {
      auto k = kenara_al(d, KENAR_ONEKI, "_" + v);
      if (!k) return vazgec("eski sürüm silinemedi (" + yol_metni(d) + "): " + k.error());
      kenardaki = *k;
    }
  }
  if (!takas) {
    fs::rename(s, d, ec);
    if (ec) {
      std::error_code yoksay;
      if (kenardaki) fs::rename(*kenardaki, d, yoksay);
      return vazgec("eklenti klasörü açılamadı: " + os_hata_metni(ec));
    }
  }

  // 3. Register. Until this is verified, PS.json names the previous version, whose folder has
  // not moved (or has just been swapped back whole).
  if (auto r = ps_json_guncelle(uxp, v); !r) {
    if (takas) {
      if (!yerlerini_degistir(s, d)) {
        if (auto k = kenara_al(d, SILINECEK_ONEKI)) {
          std::error_code yoksay;
          fs::rename(s, d, yoksay);
          ortadan_kaldir(*k);
        }
      }
      ortadan_kaldir(s);
    } else {
      ortadan_kaldir(d);
      if (kenardaki) {
        std::error_code yoksay;
        fs::rename(*kenardaki, d, yoksay);
      }
    }
    izi_kaldir();
    return hata(r.error());
  }

  // 4. Only now does what was replaced go. What cannot be removed is left for the next run:
  // the new version is installed and registered either way.
  if (takas) ortadan_kaldir(s);
  if (kenardaki) ortadan_kaldir(*kenardaki);
  for (const fs::path& eski : eskiler) {
    if (eski.filename() != d.filename()) ortadan_kaldir(eski);
  }
  izi_kaldir();
  return v;
}

}  // namespace lk
