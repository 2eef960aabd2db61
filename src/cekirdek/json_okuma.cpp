#include "cekirdek/json_okuma.hpp"

#include <string>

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
  if (derinlik(metin) > JSON_EN_DERIN) {
    return hata("nesting deeper than " + std::to_string(JSON_EN_DERIN) + " levels");
  }
  try {
    return nlohmann::json::parse(metin);
  } catch (const nlohmann::json::exception& e) {
    return hata(e.what());
  }
}

}  // namespace lk
