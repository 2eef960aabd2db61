/*
 * Extracts the scheme of a URL in lower case, or the empty text for anything that does not start
 * with a valid scheme.
 */
#include <string>
#include <string_view>

#include "cerceve/uygulama.hpp"

namespace lk::cerceve {

namespace {

bool harf(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool rakam(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string url_semasi(std::string_view adres) {
  const auto iki_nokta = adres.find(':');
  // No colon, a leading colon, or a first character that is not a letter gives the empty text, as
  // ":x" and "1a:x" do.
  if (iki_nokta == std::string_view::npos || iki_nokta == 0 || !harf(adres[0])) return {};
  std::string sema;
  for (const char c : adres.substr(0, iki_nokta)) {
    if (!harf(c) && !rakam(c) && c != '+' && c != '-' && c != '.') return {};
    // Schemes are case-insensitive; the lower-case form is the canonical one.
    sema.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return sema;
}

}  // namespace lk::cerceve
