/*
 * Checks and repairs UTF-8 one sequence at a time. dizi_uzunlugu reads a lead byte, picks the
 * sequence length and the allowed range of the second byte, then checks each continuation byte.
 * utf8_gecerli_mi stops at the first bad sequence, while utf8_kayipli puts one U+FFFD in place of
 * each maximal invalid subpart.
 */
#include "ortak/utf8.hpp"

#include <cstdint>

namespace lk {
namespace {

constexpr std::string_view YEDEK = "\xEF\xBF\xBD";  // U+FFFD

// Length of the valid sequence starting at i, or 0 with `gecersiz` set to how many bytes
// form the maximal invalid subpart to replace.
std::size_t dizi_uzunlugu(std::string_view s, std::size_t i, std::size_t& gecersiz) {
  const auto b = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
  const std::uint8_t c = b(i);
  gecersiz = 1;
  if (c < 0x80) return 1;
  std::size_t n;
  std::uint8_t alt = 0x80, ust = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    // E0 needs A0..BF next to refuse overlong forms, and ED stops at 9F to refuse the surrogates
    // U+D800..U+DFFF.
    if (c == 0xE0) alt = 0xA0;
    if (c == 0xED) ust = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    // F0 needs 90 or more against overlong forms, and F4 stops at 8F so nothing passes U+10FFFF.
    if (c == 0xF0) alt = 0x90;
    if (c == 0xF4) ust = 0x8F;
  } else {
    return 0;
  }
  for (std::size_t k = 1; k < n; ++k) {
    if (i + k >= s.size()) {
      // A sequence cut off at the end is one subpart: a final "E2 82" becomes a single U+FFFD.
      gecersiz = k;
      return 0;
    }
    const std::uint8_t d = b(i + k);
    const std::uint8_t lo = (k == 1) ? alt : 0x80;
    const std::uint8_t hi = (k == 1) ? ust : 0xBF;
    if (d < lo || d > hi) {
      // For "E0 80", k is 1 and 80 is below A0, so only E0 is replaced; 80 then fails alone as a
      // lead byte.
      gecersiz = k;
      return 0;
    }
  }
  return n;
}

}  // namespace

bool utf8_gecerli_mi(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    std::size_t gecersiz;
    const std::size_t n = dizi_uzunlugu(s, i, gecersiz);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string utf8_kayipli(std::string_view s) {
  std::string cikti;
  cikti.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    std::size_t gecersiz;
    const std::size_t n = dizi_uzunlugu(s, i, gecersiz);
    if (n == 0) {
      cikti += YEDEK;
      i += gecersiz;
    } else {
      cikti.append(s.substr(i, n));
      i += n;
    }
  }
  return cikti;
}

std::string mesaj_metni(std::string_view s) {
  std::string cikti = utf8_kayipli(s);
  // The search resumes at i because the inserted U+FFFD holds no NUL.
  for (std::size_t i = cikti.find('\0'); i != std::string::npos; i = cikti.find('\0', i)) {
    cikti.replace(i, 1, YEDEK);
  }
  return cikti;
}

std::string yol_metni(const std::filesystem::path& yol) { return utf8_kayipli(yol.native()); }

}  // namespace lk
