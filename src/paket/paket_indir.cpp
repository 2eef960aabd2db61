#include <algorithm>

#include "cekirdek/surum.hpp"
#include "ortak/utf8.hpp"
#include "paket/guncelleme.hpp"
#include "paket/ozet.hpp"

namespace lk {
namespace {

// The address asked for must lie in the download folder; redirects are then the client's
// business (https only, at most five). A control character is never part of an address: the
// client would cut the text at a NUL and ask for something the checks here never saw.
bool adres_izinli_mi(std::string_view adres, std::string_view onek) {
  const bool denetimli = std::ranges::any_of(adres, [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
  });
  return !denetimli && adres.starts_with(onek) && adres.ends_with(".ccx") && adres.find("..") == std::string_view::npos;
}

}  // namespace

Sonuc<Baytlar> paket_indir(const SunucuSurumu& sunucu, const GuncellemeAyarlari& ayarlar) {
  if (!adres_izinli_mi(sunucu.adres, ayarlar.indirme_oneki)) return hata("izin verilmeyen indirme adresi");

  // One byte past the limit is enough to know the package is too big; the rest is never read.
  auto veri = istemci_olustur(ayarlar.istemci).getir(sunucu.adres, PAKET_SINIRI + 1);
  if (!veri) {
    const bool istekte = veri.error().asama == IstekAsamasi::Istek;
    return hata((istekte ? "indirilemedi: " : "indirme yarıda kaldı: ") + veri.error().neden);
  }
  if (veri->size() > PAKET_SINIRI) return hata("paket beklenenden büyük");

  // Byte for byte: an upper-case digest from the server does not match.
  if (sunucu.sha256 && sha256_hex(*veri) != *sunucu.sha256) {
    return hata("paket doğrulanamadı (sha256 tutmuyor)");
  }

  auto surum = paket_surumu(*veri);
  if (!surum) return hata(surum.error());
  // Textual on purpose: "1.2.0" is not the "1.2" the server promised.
  if (*surum != sunucu.surum) {
    return hata("paket sürümü uyuşmuyor (" + mesaj_metni(*surum) + " \u2260 " + mesaj_metni(sunucu.surum) + ")");
  }
  return std::move(*veri);
}

}  // namespace lk
