// The bridge's messages, the permission check and the framework's small readers.
#include <gtest/gtest.h>

#include <array>

#include "cerceve/ayarlar.hpp"
#include "cerceve/izinler.hpp"
#include "cerceve/kopru.hpp"
#include "cerceve/uygulama.hpp"

namespace {

using namespace lk::cerceve;
using nlohmann::json;

// A request needs an object with a string "komut". A missing or null "args" becomes an empty
// object, and any other non-object args is refused. Every rejection, including unparsable text,
// gives the same error.
TEST(KopruIstegi, AdVeArgumanlariOkurGerisiniReddeder) {
  auto a = istek_coz(R"({"komut":"photoshop_baslat","args":{"yol":"/A"}})");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->komut, "photoshop_baslat");
  EXPECT_EQ(a->argumanlar, json({{"yol", "/A"}}));
  for (const char* ileti : {R"({"komut":"durum"})", R"({"komut":"durum","args":null})"}) {
    auto b = istek_coz(ileti);
    ASSERT_TRUE(b) << ileti;
    EXPECT_EQ(b->argumanlar, json::object()) << ileti;
  }
  for (const char* bozuk : {"", "null", "[]", "\"durum\"", R"({"komut":1})", R"({"args":{}})",
                            R"({"komut":"durum","args":[1]})", R"({"komut":"durum","args":"x"})", "{"}) {
    EXPECT_EQ(istek_coz(bozuk).error(), "invalid bridge message") << bozuk;
  }
}

// Only a name starting exactly with lowercase "plugin:" is built in. The part before '|' is the
// facility and the part after it is the action. Without '|' the action is empty.
TEST(KopruIstegi, YerlesikIslemlerPluginOnekliOlanlardir) {
  auto i = yerlesik_islem("plugin:window|start_dragging");
  ASSERT_TRUE(i);
  EXPECT_EQ(i->tesis, "window");
  EXPECT_EQ(i->islem, "start_dragging");
  auto t = yerlesik_islem("plugin:tray");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->tesis, "tray");
  EXPECT_EQ(t->islem, "");
  for (const char* kendi : {"durum", "Plugin:window|close", " plugin:window|close", "window|close"}) {
    EXPECT_FALSE(yerlesik_islem(kendi)) << kendi;
  }
}

// Answers are wrapped as {"tamam": …} and refusals as {"hata": …}.
TEST(KopruYaniti, YanitlarKutuphaneninYazdigiJsondur) {
  EXPECT_EQ(cozum_metni(nullptr), R"({"tamam":null})");
  // The page sees an answer's keys in the order the command wrote them.
  EXPECT_EQ(cozum_metni({{"b", 1}, {"a", "x\"y"}}), R"({"tamam":{"b":1,"a":"x\"y"}})");
  // A prebuilt nlohmann::json object stores its keys sorted, so b and a come out as a then b,
  // unlike the braced list above.
  EXPECT_EQ(cozum_metni(nlohmann::json{{"b", 1}, {"a", 2}}), R"({"tamam":{"a":2,"b":1}})");
  EXPECT_EQ(ret_metni("PS.json okunamadı: \"x\"\n"), R"({"hata":"PS.json okunamadı: \"x\"\n"})");
  // Invalid UTF-8 in a message becomes U+FFFD instead of breaking the answer.
  EXPECT_EQ(ret_metni("a\xff"), "{\"hata\":\"a\xef\xbf\xbd\"}");
  // Events carry "event" and "payload" keys.
  EXPECT_EQ(json::parse(olay_metni("guncelle-kipi", nullptr)), json({{"event", "guncelle-kipi"}, {"payload", nullptr}}));
  // Quotes, a closing script tag and U+2028 must all survive the round trip through the JSON text.
  const std::string zor = "');alert(1);//</script>\u2028";
  EXPECT_EQ(json::parse(olay_metni("x", zor))["payload"], zor);
}

// Hashes are appended only to the script-src directive, wherever it sits in the policy.
// script-src-elem is a different directive and stays untouched, and an empty hash list changes
// nothing.
TEST(Politika, KopruOzetiYalnizScriptSrcyeEklenir) {
  const std::array<std::string_view, 1> ozet{"'sha256-abc='"};
  EXPECT_EQ(politika_basligi("default-src 'self'; img-src 'self' data:; font-src 'self'; "
                             "style-src 'self' 'unsafe-inline'; script-src 'self'",
                             ozet),
            "default-src 'self'; img-src 'self' data:; font-src 'self'; style-src 'self' 'unsafe-inline'; "
            "script-src 'self' 'sha256-abc='");
  EXPECT_EQ(politika_basligi("script-src 'self'; default-src 'none'", ozet),
            "script-src 'self' 'sha256-abc='; default-src 'none'");
  EXPECT_EQ(politika_basligi("default-src 'self'; script-src-elem 'self'", ozet),
            "default-src 'self'; script-src-elem 'self'");
  EXPECT_EQ(politika_basligi("default-src 'self'", {}), "default-src 'self'");
}

// sayfa_adresi adds a missing leading slash. sayfa_adresi_mi accepts only the exact lowercase
// scheme and host followed by '/', so another host, a longer host, another scheme or a bare host
// is refused.
TEST(SayfaAdresi, YalnizGomuluKaynakSayilir) {
  EXPECT_EQ(sayfa_adresi("index.html"), "lkapp://localhost/index.html");
  EXPECT_EQ(sayfa_adresi("/index.html"), "lkapp://localhost/index.html");
  EXPECT_TRUE(sayfa_adresi_mi("lkapp://localhost/index.html"));
  for (const char* baska : {"lkapp://baska/index.html", "lkapp://localhost.evil/", "https://localhost/",
                            "LKAPP://localhost/", "lkapp://localhost", "about:blank", ""}) {
    EXPECT_FALSE(sayfa_adresi_mi(baska)) << baska;
  }
}

// A call is allowed only from a local page (first Cagiran field true). Facility, action and window
// must all match a listed entry exactly, case included, unless the entry's window is "*".
TEST(IzinDenetimi, YalnizListelenenIslemlereYerelSayfadanKendiPenceresindeIzinVerir) {
  const std::array<IzinGirdisi, 2> izinli{{{"window", "close", "main"}, {"event", "listen", "main"}}};
  const std::array<IzinGirdisi, 1> reddedilen{{{"event", "listen", "main"}}};
  // Built as {allowed, refused}, here with nothing refused.
  const IzinTablosu tablo{izinli, {}};
  const Cagiran yerel{true, "main"};
  struct Durum {
    const char* tesis;
    const char* islem;
    Cagiran cagiran;
    bool izin;
  };
  const Durum durumlar[] = {
      {"window", "close", yerel, true},
      {"event", "listen", yerel, true},
      {"window", "maximize", yerel, false},
      {"window", "Close", yerel, false},
      {"windows", "close", yerel, false},
      {"yok", "close", yerel, false},
      {"window", "close", {false, "main"}, false},
      {"window", "close", {true, "ikinci"}, false},
      {"window", "close", {true, "Main"}, false},
  };
  for (const auto& d : durumlar) {
    auto s = izin_denetle(tablo, d.tesis, d.islem, d.cagiran);
    EXPECT_EQ(s.has_value(), d.izin) << d.tesis << "|" << d.islem;
    if (!d.izin) {
      EXPECT_EQ(s.error(), "plugin:" + std::string(d.tesis) + "|" + d.islem + " not allowed");
    }
  }
  // A refusal wins over an allowance.
  EXPECT_EQ(izin_denetle({izinli, reddedilen}, "event", "listen", yerel).error(), "plugin:event|listen not allowed");
  const std::array<IzinGirdisi, 1> her_pencere{{{"window", "close", "*"}}};
  EXPECT_TRUE(izin_denetle({her_pencere, {}}, "window", "close", {true, "ikinci"}));
}

// With an empty facility the "plugin:" prefix and '|' are left out of the message.
TEST(IzinDenetimi, HataMetinleriNeyinBasarisizOldugunuSoyler) {
  EXPECT_EQ(izin_yok_hatasi("", "durum"), "durum not allowed");
  EXPECT_EQ(tesis_yok_hatasi("tray"), "plugin tray not found");
  EXPECT_EQ(islem_yok_hatasi("menu", "new"), "plugin:menu|new not available");
  EXPECT_EQ(komut_yok_hatasi("Durum"), "command Durum not found");
}

// Valid names are non-empty and use only ASCII letters, digits, '-', '/', ':' and '_'. Non-ASCII
// letters, spaces, dots, newlines and '*' are rejected.
TEST(OlayAdi, HarflerRakamlarVeDortIsaret) {
  for (const char* iyi : {"guncelle-kipi", "a", "A/b:c_d-9"}) EXPECT_TRUE(olay_adi_gecerli(iyi)) << iyi;
  for (const char* kotu : {"", "bos luk", "a.b", "ç", "a\n", "a*"}) EXPECT_FALSE(olay_adi_gecerli(kotu)) << kotu;
}

// Errors name both the key and the command, and they tell a wrong type apart from a missing key.
TEST(Arguman, MetinArgumanVeyaCerceveninArgumanHatasi) {
  KomutCagrisi c{"baglanti", {{"url", "https://x/"}, {"sayi", 3}}, {}, nullptr};
  EXPECT_EQ(arguman_metni(c, "url").value(), "https://x/");
  EXPECT_EQ(arguman_metni(c, "sayi").error(), "invalid args `sayi` for command `baglanti`: invalid type: expected a string");
  EXPECT_EQ(arguman_metni(c, "yol").error(),
            "invalid args `yol` for command `baglanti`: command baglanti missing required key yol");
}

// A default-constructed responder is empty, and answering through it must simply return.
TEST(Yanitlayici, BosYanitlayiciYanitlariYokSayar) {
  Yanitlayici y;
  EXPECT_TRUE(y.bos());
  y.coz(1);
  y.reddet("x");
}

// A version needs exactly three dot-separated numbers with no leading zeros and no value too large
// to hold. Pre-release and build parts must be non-empty with no empty dot-separated pieces.
// Surrounding spaces are refused, and every error echoes the input after "geçersiz sürüm: ".
TEST(AnlamsalSurum, AnlamsalSurumleriOkur) {
  auto s = anlamsal_surum_oku("1.0.0");
  ASSERT_TRUE(s);
  EXPECT_EQ(*s, (AnlamsalSurum{1, 0, 0, "", ""}));
  EXPECT_EQ(anlamsal_surum_oku("10.20.30-beta.1+yapi-5").value(), (AnlamsalSurum{10, 20, 30, "beta.1", "yapi-5"}));
  for (const char* kotu : {"", "1", "1.0", "1.0.0.0", "01.0.0", "1.0.x", "1.0.0-", "1.0.0+", "-1.0.0", " 1.0.0",
                           "1..0", "1.0.0-a..b", "99999999999999999999.0.0"}) {
    EXPECT_EQ(anlamsal_surum_oku(kotu).error(), std::string("geçersiz sürüm: ") + kotu) << kotu;
  }
}

}  // namespace
