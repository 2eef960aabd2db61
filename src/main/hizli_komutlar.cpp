/*
 * Builds the answers of the immediate commands from the system as it is now. Each call looks again
 * for the UXP folder, the installed and built-in versions, the Photoshop installations and whether
 * Photoshop runs. Starting Photoshop and opening a link hand their target to `open` without
 * waiting, and nothing is kept between calls.
 */
#include "main/hizli_komutlar.hpp"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "cekirdek/surum.hpp"
#include "cekirdek/uxp.hpp"
#include "main/argumanlar.hpp"
#include "main/durum_yaniti.hpp"
#include "sistem/calistirici.hpp"
#include "sistem/photoshop_calisiyor.hpp"
#include "sistem/photoshop_kurulumlari.hpp"

namespace lk {

Sonuc<nlohmann::ordered_json> durum_komutu(const KomutAyarlari& ayarlar) {
  const auto uxp = uxp_klasoru();
  if (!uxp) return hata(uxp.error());

  // Read again on every call; the program path never counts.
  const auto argumanlar = ayarlar.argumanlar ? *ayarlar.argumanlar : surec_argumanlari();
  const std::span<const std::string> sonrakiler =
      argumanlar.empty() ? std::span<const std::string>() : std::span(argumanlar).subspan(1);
  // A null flag pointer counts as false.
  const bool bayrak = ayarlar.guncelle_kipi != nullptr && ayarlar.guncelle_kipi->load();

  Durum durum;
  durum.mod = kip_bul(sonrakiler, bayrak);
  auto paket = paket_surumu(ayarlar.gomulu);
  // A failing package version ends the command before the installed version or Photoshop is looked
  // at.
  if (!paket) return hata(paket.error());
  durum.paket = std::move(*paket);
  durum.kurulu = kurulu_surum(*uxp);
  durum.photoshoplar = photoshoplari_bul(ayarlar.uygulamalar);
  durum.acik = photoshop_calisiyor_mu();
  return durum_json(durum);
}

nlohmann::ordered_json photoshop_acik_komutu() { return photoshop_calisiyor_mu(); }

Sonuc<nlohmann::ordered_json> photoshop_baslat_komutu(std::string_view yol, const KomutAyarlari& ayarlar) {
  const auto bulunanlar = photoshoplari_bul(ayarlar.uygulamalar);
  // Only a path found now, compared byte for byte, is ever passed to open; any other string fails
  // without starting anything.
  const bool var = std::ranges::any_of(bulunanlar, [&](const PhotoshopKurulumu& ps) { return ps.yol == yol; });
  if (!var) return hata("Photoshop bulunamadı");
  // The page shows the cause alone, not the runner's own wording around it.
  if (auto p = baslat("open", {std::string(yol)}, Akislar::at); !p) return hata("Photoshop açılamadı: " + p.error().neden);
  return nullptr;
}

nlohmann::ordered_json baglanti_komutu(std::string_view url, const KomutAyarlari& ayarlar) {
  // The emptiness check matters: an empty address would prefix every URL, so without it everything
  // would be opened.
  if (!ayarlar.site_adresi.empty() && url.starts_with(ayarlar.site_adresi)) (void)baslat("open", {std::string(url)}, Akislar::at);
  return nullptr;
}

}  // namespace lk
