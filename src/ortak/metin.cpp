#include "ortak/metin.hpp"

#include <cstdint>

namespace lk {
namespace {

// Decodes one white-space candidate at the front; returns its byte length, 0 when the
// character there is not white space. An overlong form ("\xC0\xA0" for a space) is invalid
// UTF-8, not the character it spells.
std::size_t bastaki_bosluk(std::string_view s) {
  if (s.empty()) return 0;
  const auto b = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
  if (b(0) < 0x80) return unicode_bosluk_mu(b(0)) ? 1 : 0;
  if ((b(0) & 0xE0) == 0xC0 && s.size() >= 2 && (b(1) & 0xC0) == 0x80) {
    const char32_t c = ((b(0) & 0x1Fu) << 6) | (b(1) & 0x3Fu);
    return c >= 0x80 && unicode_bosluk_mu(c) ? 2 : 0;
  }
  if ((b(0) & 0xF0) == 0xE0 && s.size() >= 3 && (b(1) & 0xC0) == 0x80 && (b(2) & 0xC0) == 0x80) {
    const char32_t c = ((b(0) & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
    return c >= 0x800 && unicode_bosluk_mu(c) ? 3 : 0;
  }
  return 0;
}

// The same at the back: every white-space character is at most three bytes long.
std::size_t sondaki_bosluk(std::string_view s) {
  for (std::size_t n = 1; n <= 3 && n <= s.size(); ++n) {
    const std::string_view son = s.substr(s.size() - n);
    if (bastaki_bosluk(son) == n) return n;
  }
  return 0;
}

}  // namespace

bool unicode_bosluk_mu(char32_t c) {
  switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20:
    case 0x85: case 0xA0: case 0x1680:
    case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

std::string_view bastan_bosluk_kirp(std::string_view s) {
  while (const std::size_t n = bastaki_bosluk(s)) s.remove_prefix(n);
  return s;
}

std::string_view sondan_bosluk_kirp(std::string_view s) {
  while (const std::size_t n = sondaki_bosluk(s)) s.remove_suffix(n);
  return s;
}

std::string_view bosluk_kirp(std::string_view s) { return sondan_bosluk_kirp(bastan_bosluk_kirp(s)); }

bool hep_bosluk_mu(std::string_view s) { return bastan_bosluk_kirp(s).empty(); }

}  // namespace lk
