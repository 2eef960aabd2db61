#include "main/isler.hpp"

#include <time.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "cekirdek/kurulum.hpp"
#include "cekirdek/uxp.hpp"
#include "main/degisiklik_kilidi.hpp"
#include "ortak/os_hatasi.hpp"
#include "ortak/utf8.hpp"
#include "sistem/calistirici.hpp"
#include "sistem/kullanici_kimligi.hpp"
#include "sistem/kurulum_yollari.hpp"
#include "sistem/photoshop_calisiyor.hpp"
#include "sistem/uygulama_yerlestir.hpp"

namespace lk {

namespace fs = std::filesystem;

Paket hazirla_isi(const KomutAyarlari& ayarlar) { return paket_hazirla(ayarlar.gomulu, ayarlar.guncelleme); }

Sonuc<std::string> kur_isi(BaytGorunumu paket, const KomutAyarlari& ayarlar) {
  // Asked once: the steps below take a few seconds at most, and the page has just waited
  // for Photoshop to close.
  if (photoshop_calisiyor_mu()) return hata(std::string(PHOTOSHOP_HALA_ACIK));
  const auto uxp = uxp_klasoru();
  if (!uxp) return hata(uxp.error());
  // Held to the end: the application copy and its agent are shared with an uninstall too.
  const auto kilit = DegisiklikKilidi::bekle(*uxp);
  auto surum = eklentiyi_kur(*uxp, paket);
  if (!surum) return hata(surum.error());
  YerlestirmeYerleri yerler;
  yerler.uygulamalar = ayarlar.uygulamalar;
  yerler.lsregister = ayarlar.lsregister;
  yerler.calistirilabilir = ayarlar.calistirilabilir;
  if (auto y = uygulamayi_yerlestir(yerler); !y) return hata(y.error());
  return surum;
}

Sonuc<void> kaldir_isi(const KomutAyarlari& ayarlar) {
  if (photoshop_calisiyor_mu()) return hata(std::string(PHOTOSHOP_HALA_ACIK));
  const auto uxp = uxp_klasoru();
  if (!uxp) return hata(uxp.error());
  const auto kilit = DegisiklikKilidi::bekle(*uxp);
  // What an interrupted installation left out of sight goes with the rest.
  yarim_kalanlari_temizle(*uxp);
  if (auto p = ps_json_guncelle(*uxp, std::nullopt); !p) return hata(p.error());
  for (const auto& klasor : surum_klasorleri(*uxp)) {
    std::error_code ec;
    // remove_all takes a link itself away, never what it points to.
    fs::remove_all(klasor, ec);
    if (ec) return hata("klasör silinemedi: " + os_hata_metni(ec));
  }

  const auto yollar = kurulum_yollari(ayarlar.uygulamalar);
  if (!yollar) return {};  // nothing to find the copy and the agent by; the plugin is gone
  const std::string kimlik = kullanici_kimligi();
  // An agent that is not loaded makes launchctl fail; that is fine.
  (void)calistir("launchctl", {"bootout", "gui/" + kimlik + "/" + std::string(GOREV_ETIKETI)});
  std::error_code ec;
  fs::remove(yollar->gorev, ec);
  (void)calistir(ayarlar.lsregister.string(), {"-u", yollar->uygulama.string()});
  // The copy may be the very bundle this process runs from: it goes once the window is gone.
  const std::string betik = "sleep 3; rm -rf '" + tek_tirnak_ici(yol_metni(yollar->uygulama)) + "'";
  (void)baslat(ayarlar.kabuk.string(), {"-c", betik}, Akislar::at);
  return {};
}

bool photoshop_kapat_isi(const KomutAyarlari& ayarlar) {
  (void)calistir("osascript", {"-e", std::string(KAPATMA_BETIGI)});
  for (unsigned sayac = 0;;) {
    if (!photoshop_calisiyor_mu()) return true;
    ++sayac;
    tam_uyu(ayarlar.ara);
    if (sayac >= ayarlar.en_cok_ara) return false;
  }
}

std::string tek_tirnak_ici(std::string_view metin) {
  std::string sonuc;
  sonuc.reserve(metin.size());
  for (char c : metin) {
    if (c == '\'') {
      sonuc += "'\\''";
    } else {
      sonuc += c;
    }
  }
  return sonuc;
}

void tam_uyu(std::chrono::nanoseconds sure) {
  if (sure <= std::chrono::nanoseconds::zero()) return;
  const auto sn = std::chrono::duration_cast<std::chrono::seconds>(sure);
  timespec istek{static_cast<time_t>(sn.count()), static_cast<long>((sure - sn).count())};
  timespec kalan{};
  while (::nanosleep(&istek, &kalan) != 0 && errno == EINTR) istek = kalan;
}

}  // namespace lk
