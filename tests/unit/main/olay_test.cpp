// The open-URL event: the flag and one emission for the first URL of the scheme.
#include <gtest/gtest.h>

#include <atomic>

#include "main/komut_isleme.hpp"
#include "main/komutlar.hpp"

namespace lk {
namespace {

using cerceve::CalismaOlayi;
using cerceve::OlayTuru;

// url_semasi lowercases and returns the scheme only when the address starts with a letter,
// followed by letters, digits, `+`, `-` or `.`, then `:`. A leading digit, dash or slash, an
// underscore, a space, a non-ASCII byte or a missing colon gives an empty result.
TEST(UrlSemasi, Rfc3986ninSemasiKucukHarfle) {
  const struct {
    std::string adres, sema;
  } durumlar[] = {
      {"lumikarta-sarnilova://guncelle", "lumikarta-sarnilova"},
      {"lumikarta-sarnilova://", "lumikarta-sarnilova"},
      {"lumikarta-sarnilova:", "lumikarta-sarnilova"},
      {"lumikarta-sarnilova:guncelle", "lumikarta-sarnilova"},
      {"lumikarta-sarnilova:////x", "lumikarta-sarnilova"},
      {"lumikarta-sarnilova:///yol?x=1#y", "lumikarta-sarnilova"},
      {"LumiKarta-Sarnilova://guncelle", "lumikarta-sarnilova"},
      {"https://lumikarta.com/", "https"},
      {"a+b.c-d9:x", "a+b.c-d9"},
      {"lumikarta-sarnilova-x://a", "lumikarta-sarnilova-x"},
      {"", ""},
      {":x", ""},
      {"://x", ""},
      {"guncelle", ""},
      {"9a:x", ""},
      {"-a:x", ""},
      {"lumikarta_sarnilova://x", ""},
      {"lumikarta sarnilova://x", ""},
      {"/yol/lumikarta-sarnilova:x", ""},
      {"--guncelle", ""},
      {"lumikarta-sarnilova\xC4\xB1://x", ""},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.adres);
    EXPECT_EQ(cerceve::url_semasi(d.adres), d.sema);
  }
}

struct Sonuc_ {
  bool bayrak;
  int yayin;
};

// The real handler runs with a local flag and a counting emitter; their final values are returned.
Sonuc_ isle(const CalismaOlayi& olay, bool bayrak_once = false) {
  std::atomic<bool> bayrak{bayrak_once};
  int yayin = 0;
  olay_isle_ile(olay, bayrak, [&] { ++yayin; });
  return {bayrak.load(), yayin};
}

// The flag is set and one emission made when any address has exactly the scheme
// lumikarta-sarnilova, however many addresses match. Upper case matches because the scheme is
// lowercased. Longer or different schemes and an empty list change nothing.
TEST(OlayIsle, AdresAcOlayi) {
  const struct {
    std::vector<std::string> adresler;
    bool bayrak;
    int yayin;
  } durumlar[] = {
      {{"https://lumikarta.com/", "lumikarta-sarnilova://guncelle"}, true, 1},
      {{"lumikarta-sarnilova://guncelle", "lumikarta-sarnilova://baska"}, true, 1},
      {{"", "guncelle", "lumikarta-sarnilova://x"}, true, 1},
      {{"lumikarta-sarnilova:guncelle"}, true, 1},
      {{"lumikarta-sarnilova:////x"}, true, 1},
      {{"LUMIKARTA-SARNILOVA://guncelle"}, true, 1},
      {{"lumikarta-sarnilova2://a", "lumikarta:sarnilova"}, false, 0},
      {{"lumikarta-sarnilova-x://a", "https://lumikarta.com/"}, false, 0},
      {{}, false, 0},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(testing::PrintToString(d.adresler));
    const auto s = isle({OlayTuru::AdresAc, d.adresler});
    EXPECT_EQ(s.bayrak, d.bayrak);
    EXPECT_EQ(s.yayin, d.yayin);
  }
  // Each request emits again, even when the flag is already set.
  const auto tekrar = isle({OlayTuru::AdresAc, {"lumikarta-sarnilova://a"}}, true);
  EXPECT_TRUE(tekrar.bayrak);
  EXPECT_EQ(tekrar.yayin, 1);
}

TEST(OlayIsle, BaskaOlaylarEtkisiz) {
  // A matching address in any other event type is ignored.
  for (auto tur : {OlayTuru::Hazirlandi, OlayTuru::CikisIstendi, OlayTuru::Bitti}) {
    const auto s = isle({tur, {"lumikarta-sarnilova://guncelle"}});
    EXPECT_FALSE(s.bayrak);
    EXPECT_EQ(s.yayin, 0);
  }
  // The real handler with no application behind it: never touched for such events.
  olay_isle(cerceve::UygulamaTutamaci(nullptr), {OlayTuru::Hazirlandi, {"lumikarta-sarnilova://guncelle"}});
  EXPECT_FALSE(GUNCELLE_KIPI.load());
}

}  // namespace
}  // namespace lk
