// The embedded page as the build tool writes it and the framework reads it back.
#include <brotli/encode.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>

#include "cerceve/ayarlar.hpp"
#include "cerceve/gomulu.hpp"
#include "destek/gecici_klasor.hpp"

namespace lk::test {
extern const cerceve::GomuluSayfa TEST_SAYFASI;
}

namespace {

using lk::cerceve::GomuluDosya;
using lk::test::TEST_SAYFASI;

// Hashes the text with SHA-256 and Base64-encodes the digest into the quoted 'sha256-…' form that
// the page data stores. EVP_EncodeBlock returns the number of characters it wrote, so the 64-byte
// buffer is cut to that length. A 32-byte digest gives 44 characters.
std::string ozet(const std::string& veri) {
  unsigned char o[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(veri.data(), veri.size(), o, &n, EVP_sha256(), nullptr);
  std::string b64(64, '\0');
  b64.resize(static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(b64.data()), o, static_cast<int>(n))));
  return "'sha256-" + b64 + "'";
}

// Finds the file by path and decompresses it. A missing file or a failed open records a non-fatal
// failure and returns an empty string, so the caller's own comparison fails as well instead of the
// test aborting.
std::string acik(std::string_view yol) {
  const GomuluDosya* d = lk::cerceve::dosya_bul(TEST_SAYFASI, yol);
  EXPECT_NE(d, nullptr) << yol;
  if (d == nullptr) return {};
  auto icerik = lk::cerceve::dosya_ac(*d);
  EXPECT_TRUE(icerik.has_value()) << yol;
  return icerik.value_or("");
}

std::string site() {
  std::string s = SITE_ADRESI_DENEME;
  s = s.substr(s.find("://") + 3);
  return s.substr(0, s.find('/'));
}

// Paths start with '/' and are in byte order, so "/alt/…" sorts before "/index.html". The list
// must hold exactly these four files.
TEST(GomuluSayfa, HerDosyaKokYoluylaSiraliVeBaskasiYok) {
  std::vector<std::string> anahtarlar;
  for (const auto& d : TEST_SAYFASI.dosyalar) anahtarlar.emplace_back(d.yol);
  EXPECT_EQ(anahtarlar, (std::vector<std::string>{"/alt/ikinci.html", "/alt/klasor/veri.bin", "/index.html",
                                                  "/stil.css"}));
}

// Text files get the site address and its host filled in.
TEST(GomuluSayfa, MetinDosyalarinaSiteYazilirIkiliDosyalarBaytBaytKalir) {
  EXPECT_EQ(acik("/stil.css"),
            "a { background: url(\"" + std::string(SITE_ADRESI_DENEME) + "x.png\"); } /* " + site() + " */\n");
  // The binary file must come back byte for byte equal to its source on disk.
  const std::string veri = lk::test::dosya_oku(std::string(TEST_SAYFA_KLASORU) + "/alt/klasor/veri.bin");
  EXPECT_EQ(acik("/alt/klasor/veri.bin"), veri);
  // Checks that the source really contains the placeholder, so the equality above proves no
  // substitution happened.
  EXPECT_NE(veri.find("@SITE@"), std::string::npos);
}

// The recorded boyut is the decompressed size of every file, while the stored bytes are the
// compressed stream.
TEST(GomuluSayfa, DosyalarSikistirilmisSaklanirKayitliBoyutAcilmisBoyuttur) {
  for (const auto& d : TEST_SAYFASI.dosyalar) {
    EXPECT_EQ(acik(d.yol).size(), d.boyut) << d.yol;
  }
  const GomuluDosya* css = lk::cerceve::dosya_bul(TEST_SAYFASI, "/stil.css");
  ASSERT_NE(css, nullptr);
  // A Brotli stream, not the raw text.
  EXPECT_NE(std::string(reinterpret_cast<const char*>(css->veri.data()), css->veri.size()), acik("/stil.css"));
}

// Lookup is an exact, case-sensitive match. It adds no leading slash, drops no trailing slash,
// treats no directory as a file and does not collapse a doubled slash.
TEST(GomuluSayfa, AramaTamVeBuyukKucukHarfeDuyarli) {
  for (const char* yol : {"index.html", "/INDEX.html", "/index.html/", "/alt", "/alt/", "", "/yok.js", "//index.html"}) {
    EXPECT_EQ(lk::cerceve::dosya_bul(TEST_SAYFASI, yol), nullptr) << yol;
  }
}

// The one framework hash covers the bridge script. Page entries follow path order, and a page
// without inline scripts still gets an entry with an empty list.
TEST(GomuluSayfa, GuvenlikVerisiKopruBetiginiVeSayfalarinSatirIciBetikleriniOzetler) {
  ASSERT_EQ(TEST_SAYFASI.cerceve_ozetleri.size(), 1u);
  EXPECT_EQ(TEST_SAYFASI.cerceve_ozetleri[0], ozet(std::string(lk::cerceve::kopru_betigi())));
  ASSERT_EQ(TEST_SAYFASI.sayfa_ozetleri.size(), 2u);
  EXPECT_EQ(TEST_SAYFASI.sayfa_ozetleri[0].sayfa, "/alt/ikinci.html");
  EXPECT_TRUE(TEST_SAYFASI.sayfa_ozetleri[0].ozetler.empty());
  EXPECT_EQ(TEST_SAYFASI.sayfa_ozetleri[1].sayfa, "/index.html");
  // The script with src has none; the others are hashed as written, after the site is filled in.
  const auto& o = TEST_SAYFASI.sayfa_ozetleri[1].ozetler;
  ASSERT_EQ(o.size(), 2u);
  // Hashed after the site is substituted, and with the script's whitespace kept exactly as
  // written.
  EXPECT_EQ(o[0], ozet("let a = \"" + site() + "\";"));
  EXPECT_EQ(o[1], ozet("\n  window.b = 1;\n"));
}

TEST(GomuluSayfa, BozukAkisVeyaYanlisBoyutDosyayiAnanHatadir) {
  const std::string metin = "merhaba dünya";
  std::string sikisik(256, '\0');
  std::size_t n = sikisik.size();
  // Quality 11 with the default window. The 256-byte buffer is ample for this short text, and n
  // goes in as the capacity and comes back as the compressed length.
  ASSERT_TRUE(BrotliEncoderCompress(11, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, metin.size(),
                                    reinterpret_cast<const std::uint8_t*>(metin.data()), &n,
                                    reinterpret_cast<std::uint8_t*>(sikisik.data())));
  sikisik.resize(n);
  auto baytlar = [&](const std::string& s) {
    return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
  };
  EXPECT_EQ(lk::cerceve::dosya_ac({"/a.txt", baytlar(sikisik), metin.size()}).value(), metin);
  // A size one byte short or one byte over both fail with the same path-naming error, so the
  // decoder demands the exact recorded size.
  for (std::size_t boyut : {metin.size() - 1, metin.size() + 1}) {
    EXPECT_EQ(lk::cerceve::dosya_ac({"/a.txt", baytlar(sikisik), boyut}).error(), "gömülü dosya açılamadı: /a.txt");
  }
  // Half of a valid stream must be rejected as well.
  const std::string kirik = sikisik.substr(0, sikisik.size() / 2);
  EXPECT_FALSE(lk::cerceve::dosya_ac({"/a.txt", baytlar(kirik), metin.size()}).has_value());
}

// Extensions are matched without regard to case. A path with no extension, a dot only in a
// directory name, or an unlisted extension such as .exe falls back to application/octet-stream.
TEST(IcerikTuru, UzantidanBuyukKucukHarfeBakmadan) {
  const std::pair<const char*, const char*> durumlar[] = {
      {"/index.html", "text/html"},     {"/stil.css", "text/css"},
      {"/uygulama.js", "text/javascript"}, {"/logo-yatay.png", "image/png"},
      {"/yazi/inter-latin.woff2", "font/woff2"}, {"/A.PNG", "image/png"},
      {"/veri.json", "application/json"}, {"/resim.svg", "image/svg+xml"},
      {"/yok", "application/octet-stream"}, {"/a.b/c", "application/octet-stream"},
      {"/x.exe", "application/octet-stream"}, {"/OFL.txt", "text/plain"},
      {"/yazi/lisans.TXT", "text/plain"},
  };
  for (const auto& [yol, tur] : durumlar) EXPECT_EQ(lk::cerceve::icerik_turu(yol), tur) << yol;
}

}  // namespace
