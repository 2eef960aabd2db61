// The version endpoint against a real TLS server on loopback: what the body may hold, and
// how each kind of failure is worded.
#include <stdlib.h>

#include "ortak/utf8.hpp"
#include "sunucu_fiksturu.hpp"

namespace lk::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Adds nothing to SunucuTesti; it names the group these tests belong to.
class SurumSor : public SunucuTesti {};

// Extra keys such as "mac" and "baska" are ignored when "ccx" is a string, and "ccxSha256" must
// come back as given even though it is not 64 hex characters.
TEST_F(SurumSor, ReadsTheAnswerAndSendsTheUserAgent) {
  surum_yaniti(R"({"surum":"0.9.1","ccx":"https://x/a.ccx","mac":"https://x/b.ccx","ccxSha256":"ab12","baska":[1]})");
  const auto s = surum_sor(ayarlar());
  ASSERT_TRUE(s) << s.error();
  EXPECT_EQ(s->surum, "0.9.1");
  EXPECT_EQ(s->adres, "https://x/a.ccx");
  EXPECT_EQ(s->sha256, "ab12");

  // The server logs a connection event and then a request event, so index 1 holds the request's
  // path and headers.
  const auto olaylar = sunucu.kayit();
  ASSERT_EQ(olaylar.size(), 2u);  // one connection, one request
  EXPECT_EQ(olaylar[1]["yol"], SURUM_YOLU);
  EXPECT_EQ(olaylar[1]["basliklar"]["User-Agent"], "LumiKarta-Kurulum/1.0.0");
}

// One row per body: the expected fields when hata is null, otherwise the expected error.
struct GovdeDurumu {
  const char* ad;
  const char* govde;
  const char* surum;   // expected on success
  const char* adres;
  std::optional<std::string> sha256;
  const char* hata;    // expected error: exact, or a prefix when it ends in ": "
};

// Prints only the row's name, so a failure shows the case and not a raw body.
void PrintTo(const GovdeDurumu& d, std::ostream* os) { *os << d.ad; }

class SurumGovdesi : public SurumSor, public ::testing::WithParamInterface<GovdeDurumu> {};

// For a prefix row the error must also be longer than the prefix, since the JSON reader's message
// has to follow it.
TEST_P(SurumGovdesi, GivesTheValueOrTheExactError) {
  const auto& d = GetParam();
  surum_yaniti(d.govde);
  const auto s = surum_sor(ayarlar());
  if (d.hata == nullptr) {
    ASSERT_TRUE(s) << s.error();
    EXPECT_EQ(s->surum, d.surum);
    EXPECT_EQ(s->adres, d.adres);
    EXPECT_EQ(s->sha256, d.sha256);
    return;
  }
  ASSERT_FALSE(s);
  if (std::string_view(d.hata).ends_with(": ")) {
    EXPECT_THAT(s.error(), StartsWith(d.hata));
    EXPECT_GT(s.error().size(), std::string_view(d.hata).size()) << "the cause is missing";
  } else {
    EXPECT_EQ(s.error(), d.hata);
  }
}

// Rows: white space around the object is allowed; a "ccx" that is not a string gives way to "mac";
// a digest that is not a string becomes absent, while empty strings are kept as empty values;
// trailing content, an array, a numeric version or no usable address is refused.
INSTANTIATE_TEST_SUITE_P(
    Tablo, SurumGovdesi,
    ::testing::Values(
        GovdeDurumu{"bosluklu", " \r\n\t{\"surum\":\"1\",\"ccx\":\"c\"} \n", "1", "c", std::nullopt, nullptr},
        GovdeDurumu{"mac_yedegi", R"({"surum":"1","ccx":null,"mac":"m.ccx"})", "1", "m.ccx", std::nullopt, nullptr},
        GovdeDurumu{"ccx_sayi", R"({"surum":"1","ccx":7,"mac":"m"})", "1", "m", std::nullopt, nullptr},
        GovdeDurumu{"ozet_sayi", R"({"surum":"1","ccx":"c","ccxSha256":12})", "1", "c", std::nullopt, nullptr},
        GovdeDurumu{"bos_metinler", R"({"surum":"","ccx":"","ccxSha256":""})", "", "", std::string(), nullptr},
        GovdeDurumu{"json_degil", "merhaba", nullptr, nullptr, std::nullopt, "sürüm yanıtı bozuk: Failed to read JSON: "},
        GovdeDurumu{"bos_govde", "", nullptr, nullptr, std::nullopt, "sürüm yanıtı bozuk: Failed to read JSON: "},
        GovdeDurumu{"arkasinda_fazlasi", R"({"surum":"1","ccx":"c"} {})", nullptr, nullptr, std::nullopt,
                    "sürüm yanıtı bozuk: Failed to read JSON: "},
        GovdeDurumu{"arkasinda_yazi", R"({"surum":"1","ccx":"c"}x)", nullptr, nullptr, std::nullopt,
                    "sürüm yanıtı bozuk: Failed to read JSON: "},
        GovdeDurumu{"dizi", R"([{"surum":"1","ccx":"c"}])", nullptr, nullptr, std::nullopt, "yanıtta sürüm yok"},
        GovdeDurumu{"surum_sayi", R"({"surum":1.2,"ccx":"c"})", nullptr, nullptr, std::nullopt, "yanıtta sürüm yok"},
        GovdeDurumu{"adres_yok", R"({"surum":"1","ccx":null,"mac":false})", nullptr, nullptr, std::nullopt,
                    "yanıtta paket adresi yok"},
        // The version is looked for first: an answer with neither names the version.
        GovdeDurumu{"ikisi_de_yok", R"({})", nullptr, nullptr, std::nullopt, "yanıtta sürüm yok"}),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });

// The parser would stop at a NUL and a leading byte-order mark would be skipped: the answer
// must be exactly one JSON value, with nothing but white space around it.
TEST_F(SurumSor, NulBytesAndALeadingByteOrderMarkAreRefused) {
  using namespace std::string_literals;
  // gecerli is 23 bytes long, so a NUL right after it is byte 24 in the 1-based count the messages
  // use; in the third body the NUL follows the 9 bytes of {"surum": and is byte 10.
  const std::string gecerli = R"({"surum":"9","ccx":"c"})";
  const std::string onek = "sürüm yanıtı bozuk: Failed to read JSON: ";
  const struct {
    std::string govde, beklenen;
  } durumlar[] = {
      {gecerli + "\0"s, onek + "syntax error at byte 24: NUL byte in the text"},
      {gecerli + "\0{\"surum\":\"0\"}"s, onek + "syntax error at byte 24: NUL byte in the text"},
      {"{\"surum\":\0\"9\",\"ccx\":\"c\"}"s, onek + "syntax error at byte 10: NUL byte in the text"},
      {"\xEF\xBB\xBF" + gecerli, onek + "syntax error at line 1, column 1: unexpected byte order mark"},
  };
  // The same endpoint is set again on each pass, and each body must fail with exactly its text.
  for (const auto& d : durumlar) {
    surum_yaniti(d.govde);
    const auto s = surum_sor(ayarlar());
    ASSERT_FALSE(s) << d.beklenen;
    EXPECT_EQ(s.error(), d.beklenen);
  }
  // The nesting limit of every JSON text holds here too.
  surum_yaniti(std::string(513, '[') + std::string(513, ']'));
  // 513 opening brackets exceed the 512-level limit; with 512 the text parses and fails only
  // because an array holds no version.
  EXPECT_EQ(surum_sor(ayarlar()).error(), onek + "nesting deeper than 512 levels");
  surum_yaniti(std::string(512, '[') + std::string(512, ']'));
  EXPECT_EQ(surum_sor(ayarlar()).error(), "yanıtta sürüm yok");
}

// Valid JSON padded with spaces to exactly SURUM_YANITI_SINIRI bytes must still parse; one more
// space gives the size error.
TEST_F(SurumSor, TheAnswerIsReadUpToOneMebibyte) {
  const std::string gecerli = R"({"surum":"9","ccx":"c"})";
  surum_yaniti(gecerli + std::string(SURUM_YANITI_SINIRI - gecerli.size(), ' '));
  const auto tam = surum_sor(ayarlar());
  ASSERT_TRUE(tam) << tam.error();
  EXPECT_EQ(tam->surum, "9");

  surum_yaniti(gecerli + std::string(SURUM_YANITI_SINIRI - gecerli.size() + 1, ' '));
  EXPECT_EQ(surum_sor(ayarlar()).error(), "sürüm yanıtı bozuk: yanıt 1 MiB sınırını aşıyor");
  // An answer without end stops at the limit too; the deadline would give another text.
  sunucu.yol(SURUM_YOLU, {{"sonsuz", true}});
  // An endless body must hit the same size error instead of running into the time limit.
  EXPECT_EQ(surum_sor(ayarlar()).error(), "sürüm yanıtı bozuk: yanıt 1 MiB sınırını aşıyor");
}

TEST_F(SurumSor, MalformedBodyCarriesTheJsonReadersDescription) {
  // Text after the object must yield the reader's "parse error" description after the fixed
  // prefix.
  surum_yaniti(R"({"surum":"1"} x)");
  const auto s = surum_sor(ayarlar());
  ASSERT_FALSE(s);
  EXPECT_THAT(s.error(), StartsWith("sürüm yanıtı bozuk: Failed to read JSON: "));
  EXPECT_THAT(s.error(), HasSubstr("parse error"));

  // The description quotes the first byte of a character where the parser stopped.
  surum_yaniti(R"({"surum":"1"})" "\xC3\xA7");
  // A valid two-byte UTF-8 sequence follows the object; the error must stay valid UTF-8 and
  // contain the replacement character EF BF BD.
  const auto yarim = surum_sor(ayarlar());
  ASSERT_FALSE(yarim);
  EXPECT_TRUE(utf8_gecerli_mi(yarim.error())) << yarim.error();
  EXPECT_THAT(yarim.error(), HasSubstr("\xEF\xBF\xBD"));
}

TEST_F(SurumSor, StatusFromFourHundredOnNamesTheAddressAndTheCode) {
  // 400, 404 and 500 must each give the address and the code, even though the body would parse.
  for (const int durum : {404, 400, 500}) {
    sunucu.yol(SURUM_YOLU, {{"durum", durum}, {"govde", R"({"surum":"9","ccx":"c"})"}});
    const auto s = surum_sor(ayarlar());
    ASSERT_FALSE(s) << durum;
    EXPECT_EQ(s.error(), "sürüm sorulamadı: " + sunucu.adres(SURUM_YOLU) + ": status code " + std::to_string(durum));
  }
  // Below 400 the body is read as usual.
  sunucu.yol(SURUM_YOLU, {{"durum", 203}, {"govde", R"({"surum":"9","ccx":"c"})"}});
  // Status 203 is below 400, so the valid body is read and the call succeeds.
  EXPECT_TRUE(surum_sor(ayarlar()));
}

TEST_F(SurumSor, NothingListeningIsARequestFailure) {
  auto a = ayarlar();
  // Port 1 on loopback is expected to have no listener; only "onnect" is checked, so both
  // "Connect" and "connect" match.
  const std::string kapali = "https://127.0.0.1:1/api/eklenti/surum";
  a.surum_adresi = kapali;
  const auto s = surum_sor(a);
  ASSERT_FALSE(s);
  EXPECT_THAT(s.error(), StartsWith("sürüm sorulamadı: "));
  EXPECT_THAT(s.error(), HasSubstr("onnect"));
}

TEST_F(SurumSor, ProxiesNamedInTheEnvironmentAreIgnored) {
  surum_yaniti(R"({"surum":"1","ccx":"c"})");
  // Port 1 on loopback: a client that used the proxy would fail to connect.
  for (const char* ad : {"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
    ::setenv(ad, "http://127.0.0.1:1", 1);
  }
  const auto s = surum_sor(ayarlar());
  // The variables are removed before the assertion, so a failing assertion cannot leave them set
  // for later tests.
  for (const char* ad : {"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) ::unsetenv(ad);
  ASSERT_TRUE(s) << s.error();
}

TEST_F(SurumSor, BodyCutShortIsAMalformedAnswer) {
  // A body cut short must be reported as malformed without any mention of JSON, so the transfer
  // failure is caught before parsing.
  sunucu.yol(SURUM_YOLU, {{"govde", R"({"surum":"1","ccx":"https://uzun.adres/paket.ccx"})"}, {"kes", true}});
  const auto s = surum_sor(ayarlar());
  ASSERT_FALSE(s);
  EXPECT_THAT(s.error(), StartsWith("sürüm yanıtı bozuk: "));
  EXPECT_THAT(s.error(), Not(HasSubstr("JSON")));
}

}  // namespace
}  // namespace lk::test
