#pragma once
// SHA-256 digests of downloaded packages.
#include <string>

#include "ortak/baytlar.hpp"

namespace lk {

// The digest as 64 lower-case hexadecimal digits. Never fails for lack of input; an OpenSSL
// failure (out of memory) yields the empty text, which matches no digest.
std::string sha256_hex(BaytGorunumu veri);

}  // namespace lk
