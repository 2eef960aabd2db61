/*
 * Parses semantic-version text into AnlamsalSurum. Build metadata after the first '+' is split off
 * first, then the pre-release after the first '-' of what remains, and the rest must be three
 * dot-separated numbers. Helpers check each part, and any failure gives the same "geçersiz sürüm"
 * message quoting the whole input.
 */
#include "cerceve/ayarlar.hpp"

#include <charconv>

namespace lk::cerceve {

namespace {

// Takes only a non-empty decimal number that fits in 64 bits, with no leading zero ("0" passes,
// "01" fails). from_chars must consume the whole piece, so "1a" fails, and overflow sets an error
// code.
bool sayi_oku(std::string_view parca, std::uint64_t& deger) {
  if (parca.empty() || (parca.size() > 1 && parca[0] == '0')) return false;
  const auto [son, hata_kodu] = std::from_chars(parca.data(), parca.data() + parca.size(), deger);
  return hata_kodu == std::errc() && son == parca.data() + parca.size();
}

// Dot-separated identifiers, each non-empty and made only of ASCII letters, digits and '-'. So
// "a..b", ".a" or "a." fail.
bool tanimlayicilar_gecerli(std::string_view s) {
  if (s.empty()) return false;
  std::size_t bas = 0;
  while (true) {
    const auto nokta = s.find('.', bas);
    const auto parca = s.substr(bas, nokta == std::string_view::npos ? std::string_view::npos : nokta - bas);
    if (parca.empty()) return false;
    for (char c : parca) {
      const bool uygun = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
      if (!uygun) return false;
    }
    if (nokta == std::string_view::npos) return true;
    bas = nokta + 1;
  }
}

}  // namespace

Sonuc<AnlamsalSurum> anlamsal_surum_oku(std::string_view metin) {
  auto gecersiz = [&] { return hata("geçersiz sürüm: " + std::string(metin)); };
  AnlamsalSurum s;
  std::string_view geri = metin;
  // Splitting at '+' first keeps a '-' inside build metadata, as in "1.0.0+x-y", in yapi instead
  // of starting a pre-release.
  if (const auto arti = geri.find('+'); arti != std::string_view::npos) {
    s.yapi = geri.substr(arti + 1);
    if (!tanimlayicilar_gecerli(s.yapi)) return gecersiz();
    geri = geri.substr(0, arti);
  }
  if (const auto eksi = geri.find('-'); eksi != std::string_view::npos) {
    s.on_surum = geri.substr(eksi + 1);
    if (!tanimlayicilar_gecerli(s.on_surum)) return gecersiz();
    geri = geri.substr(0, eksi);
  }
  const auto n1 = geri.find('.');
  if (n1 == std::string_view::npos) return gecersiz();
  const auto n2 = geri.find('.', n1 + 1);
  if (n2 == std::string_view::npos) return gecersiz();
  if (!sayi_oku(geri.substr(0, n1), s.ana) || !sayi_oku(geri.substr(n1 + 1, n2 - n1 - 1), s.ara) ||
      !sayi_oku(geri.substr(n2 + 1), s.yama)) {
    return gecersiz();
  }
  return s;
}

}  // namespace lk::cerceve
