/*
 * Fills a framework context from the build-time configuration. The version text is parsed before
 * the package record is built, so a version that does not parse stops assembly with the parser's
 * own error.
 */
#include "yapilandirma/baglam.hpp"

#include "yapilandirma/ayarlar.hpp"
#include "yapilandirma/izinler.hpp"

namespace lk {

Sonuc<cerceve::Baglam> baglam_uret(const cerceve::GomuluSayfa& sayfa) {
  cerceve::Baglam b;
  b.ayarlar = uygulama_ayarlari();
  auto surum = cerceve::anlamsal_surum_oku(b.ayarlar.surum);
  if (!surum) return hata(surum.error());
  b.paket = {b.ayarlar.urun_adi, *surum, std::string(ACIKLAMA), std::string(PROGRAM_ADI)};
  b.pencere_simgesi = pencere_simgesi();
  b.sayfa = &sayfa;
  b.kopru_betigi = cerceve::kopru_betigi();
  b.izinler = sayfa_izin_tablosu();
  return b;
}

}  // namespace lk
