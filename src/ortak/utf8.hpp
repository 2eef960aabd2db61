#pragma once
// UTF-8 helpers: texts shown to users or written into JSON are always valid UTF-8.
#include <filesystem>
#include <string>
#include <string_view>

namespace lk {

// U+FEFF, the byte-order mark, in UTF-8.
inline constexpr std::string_view BOM = "\xEF\xBB\xBF";

bool utf8_gecerli_mi(std::string_view bayt);

// Replaces every maximal invalid subsequence with U+FFFD (the W3C/Unicode "substitution of
// maximal subparts" practice), so valid input comes back unchanged.
std::string utf8_kayipli(std::string_view bayt);

// A text from outside (a version, a server's answer) made fit to stand inside a message:
// invalid UTF-8 and NUL bytes become U+FFFD, so no message carries a raw NUL.
std::string mesaj_metni(std::string_view bayt);

// A path as display text: its native bytes, invalid UTF-8 replaced.
std::string yol_metni(const std::filesystem::path& yol);

}  // namespace lk
