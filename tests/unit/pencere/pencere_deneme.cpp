// A test application on the framework with the installer's own configuration and a test page.
// It prints what the page reports and every run event on standard output, one line each.
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>

#include "cerceve/uygulama.hpp"
#include "yapilandirma/baglam.hpp"

namespace lk {
extern const cerceve::GomuluSayfa DENEME_SAYFASI;
}

namespace {

void yaz(const std::string& satir) {
  std::fputs((satir + "\n").c_str(), stdout);
  std::fflush(stdout);
}

std::string kip = "bekle";

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--kendin-kapat") kip = "kendin-kapat";
  }
  auto baglam = lk::baglam_uret(lk::DENEME_SAYFASI);
  if (!baglam) return 2;
  for (int i = 1; i < argc; ++i) {
    // A window that may be maximised, to see the framework pass such a request on.
    if (std::string_view(argv[i]) == "--buyutulebilir") {
      baglam->ayarlar.pencereler.at(0).resizable = true;
      baglam->ayarlar.pencereler.at(0).maximizable = true;
    }
  }
  lk::cerceve::Yapici yapici;
  yapici.adres_semasi("lumikarta-sarnilova");
  yapici.komut_isleyici([](lk::cerceve::KomutCagrisi& c) {
    if (c.ad == "sonuc") {
      yaz("SONUC " + c.argumanlar.dump());
      c.yanit.coz(nullptr);
    } else if (c.ad == "sayfa_olayi") {
      yaz("SAYFA-OLAYI " + c.argumanlar.dump());
      c.yanit.coz(nullptr);
    } else if (c.ad == "isaret") {
      yaz("ISARET " + c.argumanlar.dump());
      c.yanit.coz(nullptr);
    } else if (c.ad == "kip") {
      c.yanit.coz(kip);
    } else if (c.ad == "gec") {
      // Answered later from a worker thread, through the main-loop dispatch.
      std::thread([y = std::move(c.yanit)]() mutable {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        y.coz("arka");
      }).detach();
    } else {
      return false;
    }
    return true;
  });
  auto uygulama = yapici.kur(std::move(*baglam));
  if (!uygulama) return 3;
  uygulama->calistir(argc, argv, [](const lk::cerceve::UygulamaTutamaci& u, const lk::cerceve::CalismaOlayi& o) {
    using lk::cerceve::OlayTuru;
    switch (o.tur) {
      case OlayTuru::Hazirlandi: yaz("OLAY hazir"); break;
      case OlayTuru::CikisIstendi: yaz("OLAY cikis"); break;
      case OlayTuru::Bitti: yaz("OLAY bitti"); break;
      case OlayTuru::AdresAc:
        for (const auto& a : o.adresler) {
          yaz("OLAY adres " + a);
          (void)u.olay_yay("deneme-olayi", {{"adres", a}, {"zor", "'\"</script>\\\u2028"}});
        }
        break;
    }
  });
}
