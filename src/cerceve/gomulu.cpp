/*
 * Serves the embedded page files. dosya_bul finds a record by exact key, dosya_ac inflates its
 * Brotli data into a string of the recorded size, and icerik_turu picks the MIME type for a key
 * from its extension. The records are only read here.
 */
#include "cerceve/gomulu.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace lk::cerceve {

// A linear scan that returns the first match, so with duplicate keys the earlier record wins.
const GomuluDosya* dosya_bul(const GomuluSayfa& sayfa, std::string_view yol) {
  for (const auto& d : sayfa.dosyalar) {
    if (d.yol == yol) return &d;
  }
  return nullptr;
}

Sonuc<std::string> dosya_ac(const GomuluDosya& dosya) {
  // The buffer is sized in advance to the recorded size. boyut passes that capacity in and comes
  // back holding the decoded length.
  std::string cikti(dosya.boyut, '\0');
  std::size_t boyut = cikti.size();
  // The recorded size is exact, so one call into a buffer of that size must finish the stream;
  // anything else means the embedded data and its record disagree.
  const auto sonuc = BrotliDecoderDecompress(dosya.veri.size(), dosya.veri.data(), &boyut,
                                             reinterpret_cast<std::uint8_t*>(cikti.data()));
  // A stream that decodes to fewer bytes than recorded leaves boyut short and fails here too.
  if (sonuc != BROTLI_DECODER_RESULT_SUCCESS || boyut != dosya.boyut) {
    return hata("gömülü dosya açılamadı: " + std::string(dosya.yol));
  }
  return cikti;
}

std::string_view icerik_turu(std::string_view yol) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 15> turler{{
      {"html", "text/html"},
      {"htm", "text/html"},
      {"css", "text/css"},
      {"js", "text/javascript"},
      {"mjs", "text/javascript"},
      {"json", "application/json"},
      {"png", "image/png"},
      {"jpg", "image/jpeg"},
      {"jpeg", "image/jpeg"},
      {"svg", "image/svg+xml"},
      {"ico", "image/x-icon"},
      {"woff2", "font/woff2"},
      {"woff", "font/woff"},
      {"ttf", "font/ttf"},
      {"txt", "text/plain"},
  }};
  // An extension counts only after the last '/'. "/a.b/c" has its dot before the slash, so it gets
  // the fallback. "/x.PNG" lowercases to "png" and gives image/png. A trailing dot leaves an empty
  // extension that matches no entry.
  const auto bolu = yol.rfind('/');
  const auto nokta = yol.rfind('.');
  if (nokta == std::string_view::npos || (bolu != std::string_view::npos && nokta < bolu)) {
    return "application/octet-stream";
  }
  std::string uzanti(yol.substr(nokta + 1));
  std::ranges::transform(uzanti, uzanti.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto& [u, tur] : turler) {
    if (u == uzanti) return tur;
  }
  return "application/octet-stream";
}

}  // namespace lk::cerceve
