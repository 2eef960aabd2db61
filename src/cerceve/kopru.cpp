/*
 * Encodes and decodes the bridge's JSON messages and builds the page's own addresses, its
 * Content-Security-Policy header and errors for arguments. Incoming text is parsed without
 * exceptions. Outgoing answers and events are written with invalid UTF-8 replaced, so no message
 * can throw on the way out.
 */
#include "cerceve/kopru.hpp"

#include <span>

#include "cerceve/uygulama.hpp"
#include "ortak/utf8.hpp"

namespace lk::cerceve {

namespace {

template <class Json>
std::string yaz(const Json& j) {
  // Invalid UTF-8 from anywhere becomes U+FFFD rather than an exception.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string onek() { return std::string(SAYFA_SEMASI) + "://" + std::string(SAYFA_SUNUCUSU) + "/"; }

}  // namespace

std::string sayfa_adresi(std::string_view yol) {
  if (!yol.empty() && yol.front() == '/') yol.remove_prefix(1);
  return onek() + std::string(yol);
}

bool sayfa_adresi_mi(std::string_view adres) { return adres.starts_with(onek()); }

Sonuc<KopruIstegi> istek_coz(std::string_view metin) {
  // With exceptions off, bad text yields a discarded value instead of throwing.
  const auto j = nlohmann::json::parse(metin, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return hata("invalid bridge message");
  const auto komut = j.find("komut");
  if (komut == j.end() || !komut->is_string()) return hata("invalid bridge message");
  KopruIstegi istek{komut->get<std::string>(), nlohmann::json::object()};
  // A null "args" counts as missing and keeps the empty object, but any other non-object, such as
  // an array, is refused.
  if (const auto a = j.find("args"); a != j.end() && !a->is_null()) {
    if (!a->is_object()) return hata("invalid bridge message");
    istek.argumanlar = *a;
  }
  return istek;
}

std::optional<YerlesikIslem> yerlesik_islem(std::string_view komut) {
  if (!komut.starts_with("plugin:")) return std::nullopt;
  // Seven is the length of "plugin:".
  komut.remove_prefix(7);
  const auto cizgi = komut.find('|');
  // Without a "|", "plugin:window" gives facility "window" and an empty operation.
  if (cizgi == std::string_view::npos) return YerlesikIslem{std::string(komut), ""};
  return YerlesikIslem{std::string(komut.substr(0, cizgi)), std::string(komut.substr(cizgi + 1))};
}

std::string cozum_metni(const nlohmann::ordered_json& deger) {
  return yaz(nlohmann::ordered_json{{"tamam", deger}});
}

std::string ret_metni(std::string_view mesaj) { return yaz(nlohmann::json{{"hata", utf8_kayipli(mesaj)}}); }

std::string olay_metni(std::string_view ad, const nlohmann::json& yuk) {
  return yaz(nlohmann::json{{"event", std::string(ad)}, {"payload", yuk}});
}

std::string politika_basligi(std::string_view politika, std::span<const std::string_view> ek_kaynaklar) {
  std::string sonuc;
  std::size_t bas = 0;
  // Splits on ';' and keeps each separator. An empty policy still passes once and yields "". For
  // example, "default-src 'self'; script-src 'self'" with "'sha256-x'" gives "default-src 'self';
  // script-src 'self' 'sha256-x'".
  while (bas <= politika.size()) {
    auto son = politika.find(';', bas);
    if (son == std::string_view::npos) son = politika.size();
    std::string yonerge(politika.substr(bas, son - bas));
    const auto ilk = yonerge.find_first_not_of(" \t");
    // Leading spaces and tabs are skipped, and the name must end there or at a space, so
    // "script-src-elem" is left unchanged.
    if (ilk != std::string::npos && yonerge.compare(ilk, 10, "script-src") == 0 &&
        (yonerge.size() == ilk + 10 || yonerge[ilk + 10] == ' ')) {
      for (const auto& k : ek_kaynaklar) yonerge += " " + std::string(k);
    }
    sonuc += yonerge;
    // A trailing ';' in the input gives one more empty piece, so "a;" comes back as "a;".
    if (son == politika.size()) break;
    sonuc += ';';
    bas = son + 1;
  }
  return sonuc;
}

bool olay_adi_gecerli(std::string_view ad) {
  if (ad.empty()) return false;
  for (char c : ad) {
    // Only ASCII letters, digits and '-', '/', ':' or '_' are accepted; an empty name is refused.
    const bool uygun = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
                       c == '/' || c == ':' || c == '_';
    if (!uygun) return false;
  }
  return true;
}

Sonuc<std::string> arguman_metni(const KomutCagrisi& cagri, std::string_view anahtar) {
  const auto it = cagri.argumanlar.find(anahtar);
  auto hata_metni = [&](std::string_view neden) {
    return hata("invalid args `" + std::string(anahtar) + "` for command `" + cagri.ad + "`: " + std::string(neden));
  };
  // A missing key and a value that is not a string give different reasons, and both name the key
  // and the command.
  if (it == cagri.argumanlar.end()) return hata_metni("command " + cagri.ad + " missing required key " + std::string(anahtar));
  if (!it->is_string()) return hata_metni("invalid type: expected a string");
  return it->get<std::string>();
}

}  // namespace lk::cerceve
