#pragma once
// Parsing JSON texts that come from outside (a package's manifest, the host's PS.json, the
// version endpoint's answer): every one of them goes through here.
#include <nlohmann/json.hpp>
#include <string_view>

#include "ortak/sonuc.hpp"

namespace lk {

// How deep arrays and objects may nest. The parser recurses per level and would run out of
// stack on a hostile text long before it ran out of memory; real files nest a few levels.
inline constexpr int JSON_EN_DERIN = 512;

// One JSON value, the text taken unchanged, white space around it allowed; a duplicate key
// keeps its last value. Refuses a text that holds a NUL byte anywhere, begins with a
// byte-order mark or nests deeper than JSON_EN_DERIN. Fails with the JSON reader's description
// alone (no prefix), always valid UTF-8.
Sonuc<nlohmann::json> json_coz(std::string_view metin);

}  // namespace lk
