/*
 * Checks how version texts are split into numeric pieces, how two versions are compared, and how a
 * plugin package's version is read from its zip. Each case table pairs an input with the exact
 * pieces, answer or error text it must give. Packages are built in memory by the test helpers: a
 * manifest with the expected id and a chosen version, a bare zip from named entries, or a raw zip
 * whose declared sizes can be set. Errors from paket_surumu are either a fixed Turkish text, one
 * with "manifest bozuk: " before the parser's cause, or the zip reader's own text alone.
 */
#include "cekirdek/surum.hpp"

#include <gtest/gtest.h>

#include "destek/zip_yap.hpp"
#include "ortak/utf8.hpp"

namespace lk {
namespace {

using V = std::vector<std::uint64_t>;

// Blanks around a piece, including no-break and ideographic spaces, are dropped, and one leading
// plus is allowed; a sign after it, a letter, an inner blank or a value above 18446744073709551615
// turns the whole piece into 0.
TEST(SurumParcala, Okunamayanlar0Sayilir) {
  const struct {
    const char* metin;
    V beklenen;
  } durumlar[] = {
      {"0.8.5", {0, 8, 5}},
      {" 1 . 2 ", {1, 2}},
      {"+3", {3}},
      {"1.-2", {1, 0}},
      {"1.a", {1, 0}},
      {"v1.2", {0, 2}},
      {"1..2", {1, 0, 2}},
      {".1.", {0, 1, 0}},
      {"", {0}},
      {"+", {0}},
      {"++1", {0}},
      {"1 2", {0}},
      {"1_0", {0}},
      {"18446744073709551615", {18446744073709551615ull}},
      {"18446744073709551616", {0}},
      {"\xC2\xA0" "7\xE3\x80\x80", {7}},
      {"\xEF\xBC\x91", {0}},  // a full-width digit is no ASCII digit
  };
  // The streamed text names the row that failed, since one loop checks them all.
  for (const auto& d : durumlar) EXPECT_EQ(surum_parcala(d.metin), d.beklenen) << d.metin;
}

// Missing pieces count as zero, so "1.2" and "1.2.0" are equal both ways, and "1" beats
// "18446744073709551616" because that overflowing piece reads as 0.
TEST(DahaYeniMi, ParcaParcaKarsilastirir) {
  const struct {
    const char *a, *b;
    bool yeni;
  } durumlar[] = {
      {"1.2", "1.2.0", false},  {"1.2.0", "1.2", false},  {"1.10", "1.9", true},
      {"0.9.10", "0.9.9", true}, {"0.9.9", "0.9.10", false}, {"1", "18446744073709551616", true},
      {"", "0.0", false},        {"0.0", "", false},          {"0.0.1", "", true},
      {"18446744073709551615", "18446744073709551614", true},
  };
  for (const auto& d : durumlar) EXPECT_EQ(daha_yeni_mi(d.a, d.b), d.yeni) << d.a << " vs " << d.b;
  // No text is newer than itself, even one with empty, unreadable or blank-padded pieces.
  for (const char* m : {"", "1", "a.b", "1..2", " 3 "}) EXPECT_FALSE(daha_yeni_mi(m, m)) << m;
}

class PaketSurumu : public ::testing::Test {};

TEST_F(PaketSurumu, GecerliManifestinSurumuDegismedenDoner) {
  auto p = test::paket_yap(test::manifest_metni(" 1.2.0 "), {{"index.html", "<p>"}});
  // The version is returned as written, blanks kept; an empty version string is still a valid
  // result.
  EXPECT_EQ(paket_surumu(p), " 1.2.0 ");
  EXPECT_EQ(paket_surumu(test::paket_yap(test::manifest_metni(""))), "");
}

// The manifest must sit at the zip root under its exact lower-case name, the version must be a
// string, and the id must be the expected string in the same letter case inside an object.
TEST_F(PaketSurumu, HataMetinleri) {
  const std::string dogru = R"("id":"com.lumikarta.sarnilova")";
  const struct {
    Baytlar paket;
    std::string beklenen;
  } durumlar[] = {
      {test::zip_yap({{"eklenti/manifest.json", test::manifest_metni("1.0")}}), "pakette manifest.json yok"},
      {test::zip_yap({{"Manifest.json", test::manifest_metni("1.0")}}), "pakette manifest.json yok"},
      {test::zip_yap({}), "pakette manifest.json yok"},
      {Baytlar(), "paket okunamadı: Not a zip archive"},
      {test::paket_yap("{" + dogru + R"(,"version":1.2})"), "manifest'te sürüm yok"},
      {test::paket_yap("{" + dogru + "}"), "manifest'te sürüm yok"},
      {test::paket_yap(R"({"id":"com.baska"})"), "paket LumiKarta eklentisi değil"},
      {test::paket_yap(R"({"id":"COM.LUMIKARTA.SARNILOVA","version":"1"})"), "paket LumiKarta eklentisi değil"},
      {test::paket_yap(R"(["com.lumikarta.sarnilova"])"), "paket LumiKarta eklentisi değil"},
      {test::paket_yap(R"({"id":7,"version":"1"})"), "paket LumiKarta eklentisi değil"},
  };
  for (const auto& d : durumlar) {
    auto s = paket_surumu(d.paket);
    // ASSERT ends this row before error() is read from a value.
    ASSERT_FALSE(s.has_value()) << d.beklenen;
    EXPECT_EQ(s.error(), d.beklenen);
  }
}

TEST_F(PaketSurumu, BozukMetinlerNedeniyleBirlikte) {
  // A byte-order mark before the manifest makes it unparsable; the check then requires a cause
  // after the prefix.
  auto bom = paket_surumu(test::paket_yap("\xEF\xBB\xBF" + test::manifest_metni("1.0")));
  ASSERT_FALSE(bom);
  EXPECT_TRUE(bom.error().starts_with("manifest bozuk: ")) << bom.error();
  EXPECT_GT(bom.error().size(), std::string("manifest bozuk: ").size());

  auto json = paket_surumu(test::paket_yap(R"({"id":"com.lumikarta.sarnilova",)"));
  ASSERT_FALSE(json);
  EXPECT_TRUE(json.error().starts_with("manifest bozuk: ")) << json.error();

  const std::string ham = "ZIP degil";
  auto zip = paket_surumu(BaytGorunumu(reinterpret_cast<const std::uint8_t*>(ham.data()), ham.size()));
  ASSERT_FALSE(zip);
  EXPECT_EQ(zip.error(), "paket okunamadı: Not a zip archive");

  auto utf = paket_surumu(test::paket_yap("{\"id\":\"\xFF\"}"));
  ASSERT_FALSE(utf);
  // Invalid UTF-8 yields the reader's text alone, without the "manifest bozuk: " prefix.
  EXPECT_EQ(utf.error(), "stream did not contain valid UTF-8");
}

TEST_F(PaketSurumu, NulBaytVeBastakiBomReddedilir) {
  using namespace std::string_literals;
  const std::string m = test::manifest_metni("1.0");
  const struct {
    std::string manifest, beklenen;
  } durumlar[] = {
      {m + "\0"s, "manifest bozuk: syntax error at byte " + std::to_string(m.size() + 1) + ": NUL byte in the text"},
      {m + "\0{\"version\":\"9\"}"s,
       "manifest bozuk: syntax error at byte " + std::to_string(m.size() + 1) + ": NUL byte in the text"},
      {"{\"id\":\"com.lumikarta.sarnilova\",\0\"version\":\"1.0\"}"s,
       "manifest bozuk: syntax error at byte 33: NUL byte in the text"},
      {"\xEF\xBB\xBF" + m, "manifest bozuk: syntax error at line 1, column 1: unexpected byte order mark"},
  };
  for (const auto& d : durumlar) {
    auto s = paket_surumu(test::paket_yap(d.manifest));
    ASSERT_FALSE(s) << d.beklenen;
    EXPECT_EQ(s.error(), d.beklenen);
  }
  // The cause quotes the first byte of a character where the parser stopped; it is made valid.
  const auto yarim = paket_surumu(test::paket_yap(m + "\xC3\xA7"));
  ASSERT_FALSE(yarim);
  EXPECT_TRUE(yarim.error().starts_with("manifest bozuk: ")) << yarim.error();
  EXPECT_TRUE(utf8_gecerli_mi(yarim.error())) << yarim.error();
  // The cut byte appears as U+FFFD, which keeps the whole error text valid UTF-8.
  EXPECT_NE(yarim.error().find("\xEF\xBF\xBD"), std::string::npos) << yarim.error();
  // An escaped NUL is a character of the text, not the end of it.
  EXPECT_EQ(paket_surumu(test::paket_yap(test::manifest_metni("1\\u00002"))), std::string("1\0" "2", 3));
}

TEST_F(PaketSurumu, BuyukManifestOkunmaz) {
  const std::string m = test::manifest_metni("1.0");
  // tam is exactly MANIFEST_SINIRI bytes, padded with blanks, so it still reads, while one more
  // blank crosses the limit.
  const std::string tam = m + std::string(MANIFEST_SINIRI - m.size(), ' ');
  EXPECT_EQ(paket_surumu(test::paket_yap(tam)), "1.0");
  EXPECT_EQ(paket_surumu(test::paket_yap(tam + " ")).error(), "manifest bozuk: manifest 1 MiB sınırını aşıyor");
  // A gigabyte of blanks in one megabyte: refused by its declared size, never inflated.
  const auto bomba = test::ham_zip({{"manifest.json", test::tekrar_akisi(' ', 1024)}});
  EXPECT_EQ(paket_surumu(bomba).error(), "manifest bozuk: manifest 1 MiB sınırını aşıyor");
  // The same stream under a header that says 100 bytes stops after the first piece.
  const auto yalanci = test::ham_zip({{"manifest.json", test::tekrar_akisi(' ', 1024), 100}});
  // Inflation stops at the declared 100 bytes, so the entry fails its CRC check instead of the
  // size check.
  EXPECT_EQ(paket_surumu(yalanci).error(), "CRC error");
}

TEST_F(PaketSurumu, CrcTutmazsaOkuyucununMetniTekBasina) {
  auto p = test::paket_yap(test::manifest_metni("1.0"));
  // Flip one byte of the stored CRC-32 in the local header and the central directory.
  const std::string yerel = "PK\x03\x04";
  // Stopping at i + 4 keeps the four-byte signature compare inside the buffer; offsets 14 and 16
  // are where the ZIP format stores the CRC-32 in a local header and in a central directory entry.
  for (std::size_t i = 0; i + 4 < p.size(); ++i) {
    if (p[i] == 'P' && p[i + 1] == 'K' && p[i + 2] == 3 && p[i + 3] == 4) p[i + 14] ^= 0xFF;
    if (p[i] == 'P' && p[i + 1] == 'K' && p[i + 2] == 1 && p[i + 3] == 2) p[i + 16] ^= 0xFF;
  }
  auto s = paket_surumu(p);
  ASSERT_FALSE(s);
  // The reader's CRC text comes back alone, with no "manifest bozuk: " prefix.
  EXPECT_EQ(s.error(), "CRC error");
}

}  // namespace
}  // namespace lk
