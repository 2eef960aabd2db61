#include "cekirdek/json_okuma.hpp"

#include <string>

#include "ortak/utf8.hpp"

namespace lk {
namespace {

// The deepest nesting of the text's arrays and objects, strings skipped; stops counting once
// the limit is passed. Malformed texts are left for the parser to describe.
int derinlik(std::string_view metin) {
  int derin = 0, en = 0;
  bool dizgide = false, kacis = false;
  for (const char c : metin) {
    if (dizgide) {
      if (kacis) kacis = false;
      else if (c == '\\') kacis = true;
      else if (c == '"') dizgide = false;
    } else if (c == '"') {
      dizgide = true;
    } else if (c == '[' || c == '{') {
      if (++derin > en && (en = derin) > JSON_EN_DERIN) break;
    } else if (c == ']' || c == '}') {
      --derin;
    }
  }
  return en;
}

}  // namespace

Sonuc<nlohmann::json> json_coz(std::string_view metin) {
  // The parser takes a NUL byte for the end of the input: "{...}" followed by a NUL and
  // anything at all would read as its head, and a rewrite would then drop the tail.
  if (const std::size_t nul = metin.find('\0'); nul != std::string_view::npos) {
    return hata("syntax error at byte " + std::to_string(nul + 1) + ": NUL byte in the text");
  }
  // The parser also skips a leading byte-order mark without a word; the text is taken as it is.
  if (metin.starts_with(BOM)) return hata("syntax error at line 1, column 1: unexpected byte order mark");
  if (derinlik(metin) > JSON_EN_DERIN) {
    return hata("nesting deeper than " + std::to_string(JSON_EN_DERIN) + " levels");
  }
  try {
    return nlohmann::json::parse(metin);
  } catch (const nlohmann::json::exception& e) {
    // The description quotes the bytes it stopped at, which need not be UTF-8.
    return hata(utf8_kayipli(e.what()));
  }
}

}  // namespace lk
