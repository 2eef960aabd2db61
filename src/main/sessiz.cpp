#include "main/sessiz.hpp"

#include <optional>
#include <string>

#include "cekirdek/kurulum.hpp"
#include "cekirdek/surum.hpp"
#include "cekirdek/uxp.hpp"
#include "main/degisiklik_kilidi.hpp"
#include "paket/guncelleme.hpp"
#include "sistem/calisan_program.hpp"
#include "sistem/calistirici.hpp"
#include "sistem/photoshop_calisiyor.hpp"
#include "sistem/uygulama_yerlestir.hpp"

namespace lk {
namespace {

void guncelle_adimlari() {
  const auto uxp = uxp_klasoru();
  if (!uxp) return;
  // Only an update: a user who never installed the plugin gets none from the agent. While
  // another installer changes the plugin, this round is skipped; the agent comes again.
  // An installation that was killed halfway is tidied up first (its folder put back when it
  // waits aside), so that it is found installed.
  std::optional<std::string> kurulu;
  if (auto kilit = DegisiklikKilidi::dene(*uxp)) {
    yarim_kalanlari_temizle(*uxp);
    kurulu = kurulu_surum(*uxp);
  }
  if (!kurulu) return;
  if (photoshop_calisiyor_mu()) return;

  const auto sunucu = surum_sor();
  if (!sunucu) return;
  if (!daha_yeni_mi(sunucu->surum, *kurulu)) return;

  const auto paket = paket_indir(*sunucu);
  if (!paket) return;
  // Photoshop may have been started while the package came in; its plugin host must not see
  // the folders change under it.
  if (photoshop_calisiyor_mu()) return;

  // The lock was not held during the download, so a window may have installed a newer
  // version or uninstalled the plugin meanwhile: what is installed now decides.
  const auto kilit = DegisiklikKilidi::dene(*uxp);
  if (!kilit) return;
  const auto simdiki = kurulu_surum(*uxp);
  if (!simdiki || !daha_yeni_mi(sunucu->surum, *simdiki)) return;
  // A failed installation is left for the agent's next start.
  (void)eklentiyi_kur(*uxp, *paket);
}

// True when the window has to take over.
bool kur_adimlari() {
  if (photoshop_calisiyor_mu()) return true;

  const Paket paket = paket_hazirla();
  const auto uxp = uxp_klasoru();
  if (!uxp) return true;
  // This run has no later round: it waits for another installer's change like the window's
  // jobs do, and holds the lock until the application copy is in place too.
  const auto kilit = DegisiklikKilidi::bekle(*uxp);
  if (!eklentiyi_kur(*uxp, paket.veri)) return true;
  return !uygulamayi_yerlestir();
}

}  // namespace

// Both runs end with status 0 whatever happens, so nothing may escape them: not a failed
// allocation, nor any other exception of a library.
void sessiz_guncelle() {
  try {
    guncelle_adimlari();
  } catch (...) {
    // Like any failed step: the agent's next start tries again.
  }
}

void paket_sonrasi_kur() {
  bool devret = true;  // a step that threw failed like any other
  try {
    devret = kur_adimlari();
  } catch (...) {
  }
  if (!devret) return;
  try {
    uygulamayi_ac();
  } catch (...) {
    // Nothing is left to hand over to.
  }
}

void uygulamayi_ac() {
  const auto calistirilabilir = calisan_program_yolu();
  if (!calistirilabilir) return;
  const auto paket = uygulama_paketi(*calistirilabilir);
  if (!paket) return;
  // The window of the opened application takes over; what `open` does is not ours to judge.
  (void)baslat("open", {paket->native()}, Akislar::devral);
}

}  // namespace lk
