#include "main/komutlar.hpp"

#include <exception>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "main/durum.hpp"
#include "main/hizli_komutlar.hpp"
#include "main/is_havuzu.hpp"
#include "main/isler.hpp"
#include "main/durum_yaniti.hpp"
#include "main/komut_isleme.hpp"

namespace lk {

namespace {

using Json = nlohmann::ordered_json;
using IsSonucu = Sonuc<Json>;

// Runs `is` on a worker and answers from there. A job that cannot deliver its result (no
// worker, or it threw) answers `yedek` when given, else rejects with the reason.
void arka_planda_yanitla(Cevap cevap, std::function<IsSonucu()> is, std::optional<Json> yedek = std::nullopt) {
  auto teslim_edilemedi = [yedek](std::string neden) -> IsSonucu {
    if (yedek) return *yedek;
    return hata(std::move(neden));
  };
  auto ortak = std::make_shared<Cevap>(std::move(cevap));
  auto basladi = arka_planda([ortak, is = std::move(is), teslim_edilemedi]() noexcept {
    IsSonucu sonuc = hata(std::string());
    try {
      sonuc = is();
    } catch (const std::exception& e) {
      sonuc = teslim_edilemedi("iş tamamlanamadı: " + std::string(e.what()));
    } catch (...) {
      sonuc = teslim_edilemedi("iş tamamlanamadı");
    }
    (*ortak)(std::move(sonuc));
  });
  if (!basladi) (*ortak)(teslim_edilemedi(basladi.error()));
}

Hazir* hazir_bul(const cerceve::KomutCagrisi& cagri) {
  return cagri.durumlar ? cagri.durumlar->bul<Hazir>() : nullptr;
}

constexpr std::string_view HAZIR_YOK = "iş başlatılamadı: hazırlık durumu yok";

void hazirla(const cerceve::KomutCagrisi& cagri, Cevap cevap, const KomutAyarlari& ayarlar) {
  Hazir* hazir = hazir_bul(cagri);
  if (hazir == nullptr) return cevap(hata(std::string(HAZIR_YOK)));
  // The store keeps Hazir alive for as long as the job holds it.
  arka_planda_yanitla(std::move(cevap), [ayarlar, hazir, durumlar = cagri.durumlar]() -> IsSonucu {
    Paket paket = hazirla_isi(ayarlar);
    std::string surum = paket.surum;
    {
      std::lock_guard kilit(hazir->kilit);
      hazir->paket = std::move(paket);
    }
    return Json(std::move(surum));
  });
}

void kur(const cerceve::KomutCagrisi& cagri, Cevap cevap, const KomutAyarlari& ayarlar) {
  Hazir* hazir = hazir_bul(cagri);
  if (hazir == nullptr) return cevap(hata(std::string(HAZIR_YOK)));
  // Copied now, so a preparation that finishes while this job runs changes nothing for it.
  Baytlar paket;
  try {
    std::lock_guard kilit(hazir->kilit);
    paket = hazir->paket ? hazir->paket->veri : Baytlar(ayarlar.gomulu.begin(), ayarlar.gomulu.end());
  } catch (const std::exception& e) {
    return cevap(hata("iş başlatılamadı: " + std::string(e.what())));
  }
  arka_planda_yanitla(std::move(cevap), [ayarlar, paket = std::move(paket)]() -> IsSonucu {
    auto surum = kur_isi(paket, ayarlar);
    if (!surum) return hata(surum.error());
    return Json(std::move(*surum));
  });
}

}  // namespace

bool komut_isle(const cerceve::KomutCagrisi& cagri, Cevap cevap, const KomutAyarlari& ayarlar) {
  const std::string& ad = cagri.ad;
  if (ad == "durum") {
    cevap(durum_komutu(ayarlar));
  } else if (ad == "photoshop_acik") {
    cevap(photoshop_acik_komutu());
  } else if (ad == "photoshop_baslat") {
    const auto yol = cerceve::arguman_metni(cagri, "yol");
    cevap(yol ? photoshop_baslat_komutu(*yol, ayarlar) : IsSonucu(hata(yol.error())));
  } else if (ad == "baglanti") {
    const auto url = cerceve::arguman_metni(cagri, "url");
    cevap(url ? IsSonucu(baglanti_komutu(*url, ayarlar)) : IsSonucu(hata(url.error())));
  } else if (ad == "hazirla") {
    hazirla(cagri, std::move(cevap), ayarlar);
  } else if (ad == "kur") {
    kur(cagri, std::move(cevap), ayarlar);
  } else if (ad == "kaldir") {
    arka_planda_yanitla(std::move(cevap), [ayarlar]() -> IsSonucu {
      if (auto s = kaldir_isi(ayarlar); !s) return hata(s.error());
      return nullptr;
    });
  } else if (ad == "photoshop_kapat") {
    arka_planda_yanitla(
        std::move(cevap), [ayarlar]() -> IsSonucu { return Json(photoshop_kapat_isi(ayarlar)); }, Json(false));
  } else {
    return false;
  }
  return true;
}

bool komut_dagit(cerceve::KomutCagrisi& cagri) {
  // A copy of the responder: for an unknown name the framework still holds its own and answers.
  return komut_isle(cagri, [yanit = cagri.yanit](Sonuc<nlohmann::ordered_json> sonuc) mutable {
    if (sonuc) {
      yanit.coz(std::move(*sonuc));
    } else {
      yanit.reddet(std::move(sonuc.error()));
    }
  });
}

void olay_isle_ile(const cerceve::CalismaOlayi& olay, std::atomic<bool>& bayrak, const std::function<void()>& yay) {
  if (olay.tur != cerceve::OlayTuru::AdresAc) return;
  for (const auto& adres : olay.adresler) {
    // Compared in lower case: schemes are case-insensitive, and a URL without one is skipped.
    if (cerceve::url_semasi(adres) != URL_SEMASI) continue;
    bayrak.exchange(true);
    yay();
    return;
  }
}

void olay_isle(const cerceve::UygulamaTutamaci& uygulama, const cerceve::CalismaOlayi& olay) {
  // The page may have asked for its state before this arrives; the event tells it anyway.
  olay_isle_ile(olay, GUNCELLE_KIPI, [&] { (void)uygulama.olay_yay("guncelle-kipi", nullptr); });
}

}  // namespace lk
