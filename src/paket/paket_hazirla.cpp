#include "cekirdek/surum.hpp"
#include "paket/guncelleme.hpp"

namespace lk {

Paket paket_hazirla(BaytGorunumu gomulu, const GuncellemeAyarlari& ayarlar) {
  // A built-in package without a readable manifest still installs; its version is then empty,
  // so any server version above zero counts as newer.
  std::string gomulu_surum = paket_surumu(gomulu).value_or(std::string());

  // Why the server's package was not taken is nobody's business: the built-in one always works.
  if (auto sunucu = surum_sor(ayarlar); sunucu && daha_yeni_mi(sunucu->surum, gomulu_surum)) {
    if (auto veri = paket_indir(*sunucu, ayarlar)) {
      return Paket{.veri = std::move(*veri), .surum = std::move(sunucu->surum)};
    }
  }
  return Paket{.veri = Baytlar(gomulu.begin(), gomulu.end()), .surum = std::move(gomulu_surum)};
}

}  // namespace lk
