#include <nlohmann/json.hpp>

#include "cekirdek/json_okuma.hpp"
#include "paket/guncelleme.hpp"

namespace lk {
namespace {

// The string under `anahtar`, when the value is an object that has one there.
const std::string* metin_al(const nlohmann::json& belge, const char* anahtar) {
  if (!belge.is_object()) return nullptr;
  const auto bulunan = belge.find(anahtar);
  if (bulunan == belge.end() || !bulunan->is_string()) return nullptr;
  return bulunan->get_ptr<const std::string*>();
}

}  // namespace

Sonuc<SunucuSurumu> surum_sor(const GuncellemeAyarlari& ayarlar) {
  // One byte past the limit tells an answer that is too long; the transfer stops there.
  auto govde = istemci_olustur(ayarlar.istemci).getir(ayarlar.surum_adresi, SURUM_YANITI_SINIRI + 1);
  if (!govde) {
    const bool istekte = govde.error().asama == IstekAsamasi::Istek;
    return hata((istekte ? "sürüm sorulamadı: " : "sürüm yanıtı bozuk: ") + govde.error().neden);
  }
  if (govde->size() > SURUM_YANITI_SINIRI) return hata("sürüm yanıtı bozuk: yanıt 1 MiB sınırını aşıyor");

  // Exactly one value: white space around it is fine, anything after it is refused.
  auto cozulen = json_coz(std::string_view(reinterpret_cast<const char*>(govde->data()), govde->size()));
  if (!cozulen) return hata("sürüm yanıtı bozuk: Failed to read JSON: " + cozulen.error());
  const nlohmann::json& belge = *cozulen;

  const std::string* surum = metin_al(belge, "surum");
  if (surum == nullptr) return hata("yanıtta sürüm yok");
  const std::string* adres = metin_al(belge, "ccx");
  if (adres == nullptr) adres = metin_al(belge, "mac");
  if (adres == nullptr) return hata("yanıtta paket adresi yok");
  const std::string* sha256 = metin_al(belge, "ccxSha256");

  return SunucuSurumu{
      .surum = *surum,
      .adres = *adres,
      .sha256 = sha256 ? std::optional<std::string>(*sha256) : std::nullopt,
  };
}

}  // namespace lk
