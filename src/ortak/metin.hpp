#pragma once
// Unicode white space (the White_Space property) on UTF-8 text.
#include <string_view>

namespace lk {

bool unicode_bosluk_mu(char32_t c);

// Both ends / the end only. Invalid UTF-8 is never white space and stops the trimming.
std::string_view bosluk_kirp(std::string_view s);
std::string_view sondan_bosluk_kirp(std::string_view s);
std::string_view bastan_bosluk_kirp(std::string_view s);

// True when the text holds nothing but white space (the empty text included).
bool hep_bosluk_mu(std::string_view s);

}  // namespace lk
