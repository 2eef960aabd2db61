#pragma once
// The bridge's message format, apart from any web view: what the page sends, what it gets back,
// and how an event travels to the page. Every message is JSON written by nlohmann.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "ortak/sonuc.hpp"

namespace lk::cerceve {

// The name of the script message channel the injected script posts to.
inline constexpr const char* KOPRU_KANALI = "cerceve";

// The custom scheme and host the embedded page is served from; the page's origin.
inline constexpr std::string_view SAYFA_SEMASI = "lkapp";
inline constexpr std::string_view SAYFA_SUNUCUSU = "localhost";

// "lkapp://localhost/" + path (a leading "/" of `yol` is not doubled).
std::string sayfa_adresi(std::string_view yol);

// Whether `adres` lies inside the embedded page's origin (scheme and host exact).
bool sayfa_adresi_mi(std::string_view adres);

// One call of the page: {"komut": text, "args": object}. A missing "args" is an empty object.
struct KopruIstegi {
  std::string komut;
  nlohmann::json argumanlar;
};

// Reads the text the injected script posted. Fails with "invalid bridge message" when it is not
// such an object.
Sonuc<KopruIstegi> istek_coz(std::string_view metin);

// "plugin:<facility>|<operation>" names a built-in operation; anything else is the program's own.
struct YerlesikIslem {
  std::string tesis;
  std::string islem;
};
std::optional<YerlesikIslem> yerlesik_islem(std::string_view komut);

// The answer texts the injected script turns into a resolved or rejected promise. An answer
// keeps the order of its object keys, which the page sees as written.
std::string cozum_metni(const nlohmann::ordered_json& deger);
std::string ret_metni(std::string_view mesaj);

// The event as the page's listeners receive it: {"event": name, "payload": value}.
std::string olay_metni(std::string_view ad, const nlohmann::json& yuk);

// The Content-Security-Policy header for a page: `politika` with `ek_kaynaklar` appended to
// its script-src directive (left alone when there is none).
std::string politika_basligi(std::string_view politika, std::span<const std::string_view> ek_kaynaklar);

}  // namespace lk::cerceve
