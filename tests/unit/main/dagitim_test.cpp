// The dispatcher's names, the quick commands' answers on the calling thread, and the rules of
// photoshop_baslat and baglanti.
#include <gtest/gtest.h>

#include "komut_destegi.hpp"

namespace lk::test {
namespace {

using Dagitim = KomutTesti;

// Each name is a near miss of a real command name: different case, added spaces or text, a
// newline, a dash for an underscore, empty, or a framework-style name. For all of them komut_isle
// returns false and the responder is never called, so names match only exactly.
TEST_F(Dagitim, BilinmeyenAdlarAlinmazVeYanitlanmaz) {
  for (const char* ad : {"Durum", "durum ", " durum", "dur", "durumx", "KUR", "kur\n", "photoshop-acik", "", "plugin:app|exit"}) {
    SCOPED_TRACE(ad);
    TestCevabi c;
    auto k = cagri(ad);
    EXPECT_FALSE(komut_isle(k, c.cevap(), ayarlar()));
    EXPECT_EQ(c.sayi(), 0u);
  }
}

// Every quick command answers exactly once before komut_isle returns, whether the answer is a
// value or an error. photoshop_baslat with "/yok" still answers, with its not-found error.
TEST_F(Dagitim, HizliKomutlarDonmedenOnceAyniIpteYanitlar) {
  fs::create_directories(uygulamalar / "Adobe Photoshop 2025/Adobe Photoshop 2025.app");
  const struct {
    std::string ad;
    nlohmann::json args;
  } komutlar[] = {
      {"durum", nlohmann::json::object()},
      {"photoshop_acik", nlohmann::json::object()},
      {"photoshop_baslat", {{"yol", "/yok"}}},
      {"baglanti", {{"url", "https://example.com/"}}},
  };
  for (const auto& k : komutlar) {
    SCOPED_TRACE(k.ad);
    TestCevabi c;
    // The fixture's own state store is passed, not a fresh one from cagri's default.
    auto cg = cagri(k.ad, k.args, durumlar);
    ASSERT_TRUE(komut_isle(cg, c.cevap(), ayarlar()));
    ASSERT_EQ(c.sayi(), 1u);
    // ip() is the thread of the first answer, and sayi() was already 1 when komut_isle returned;
    // together they show the answer came synchronously on the calling thread.
    EXPECT_EQ(c.ip(), std::this_thread::get_id());
  }
}

TEST_F(Dagitim, PhotoshopAcik) {
  EXPECT_EQ(komut("photoshop_acik").value(), Json(false));
  // This is the fixture helper, not the command. It leaves a running process under the test's
  // Applications folder, which TearDown kills, and that flips photoshop_acik from false to true.
  photoshop_baslat();
  EXPECT_EQ(komut("photoshop_acik").value(), Json(true));
}

// The cases cover a missing key, a number, null, a misspelt key and an array. Each must fail with
// the same text cerceve::arguman_metni gives for that call and key.
TEST_F(Dagitim, ArgumanHatasiCerceveninMetniyle) {
  const struct {
    std::string ad;
    nlohmann::json args;
  } durumlar_[] = {
      {"photoshop_baslat", nlohmann::json::object()},
      {"photoshop_baslat", {{"yol", 5}}},
      {"photoshop_baslat", {{"yol", nullptr}}},
      {"baglanti", {{"adres", "https://lumikarta.com/"}}},
      {"baglanti", {{"url", {"https://lumikarta.com/"}}}},
  };
  for (const auto& d : durumlar_) {
    SCOPED_TRACE(d.ad + " " + d.args.dump());
    auto k = cagri(d.ad, d.args, durumlar);
    const auto s = komut(d.ad, ayarlar(), d.args);
    ASSERT_FALSE(s.has_value());
    // baglanti reads "url"; photoshop_baslat reads "yol".
    EXPECT_EQ(s.error(), cerceve::arguman_metni(k, d.ad == "baglanti" ? "url" : "yol").error());
  }
  // No argument failure reaches an external program.
  EXPECT_TRUE(cagrilar().empty());
}

TEST_F(Dagitim, PhotoshopBaslatYalnizcaBulunanYolunAynisiyla) {
  const auto ps = uygulamalar / "Adobe Photoshop 2025/Adobe Photoshop 2025.app";
  {
    // Nothing installed: nothing matches.
    const auto s = komut("photoshop_baslat", ayarlar(), {{"yol", ps.string()}});
    ASSERT_FALSE(s.has_value());
    EXPECT_EQ(s.error(), "Photoshop bulunamadı");
  }
  fs::create_directories(ps);
  // A trailing slash, a lower-case letter, a doubled slash, a bare name and an empty string are
  // all refused. The path must equal a found bundle path byte for byte, with no normalising.
  for (const std::string& yol : {ps.string() + "/", uygulamalar.string() + "/adobe Photoshop 2025/Adobe Photoshop 2025.app",
                                uygulamalar.string() + "//Adobe Photoshop 2025/Adobe Photoshop 2025.app",
                                std::string("Photoshop 2025"), std::string("")}) {
    SCOPED_TRACE(yol);
    const auto s = komut("photoshop_baslat", ayarlar(), {{"yol", yol}});
    ASSERT_FALSE(s.has_value());
    EXPECT_EQ(s.error(), "Photoshop bulunamadı");
  }
  EXPECT_TRUE(cagrilar().empty());

  const auto s = komut("photoshop_baslat", ayarlar(), {{"yol", ps.string()}});
  ASSERT_TRUE(s.has_value()) << s.error();
  EXPECT_EQ(*s, Json(nullptr));
  // `open` is not waited for: its record comes when it has run.
  EXPECT_TRUE(bekle_ki([&] { return !cagrilar().empty(); }, std::chrono::seconds(20)));
  // The record holds the program name, a tab, then the path as one argument.
  EXPECT_EQ(cagrilar(), std::vector<std::string>{"open\t" + ps.string()});
}

TEST_F(Dagitim, PhotoshopBaslatOpenBaslatilamazsa) {
  const auto ps = uygulamalar / "Adobe Photoshop 2025/Adobe Photoshop 2025.app";
  fs::create_directories(ps);
  // With PATH set to the folder taklit_klasoru builds for `open`, the launch itself fails. The
  // error is the fixed prefix followed by the os_hata_metni style text for error 2.
  const OrtamDegiskeni yol("PATH", taklit_klasoru(g, {"open"}).string());
  const auto s = komut("photoshop_baslat", ayarlar(), {{"yol", ps.string()}});
  ASSERT_FALSE(s.has_value());
  EXPECT_EQ(s.error(), "Photoshop açılamadı: No such file or directory (os error 2)");
}

TEST_F(Dagitim, BaglantiYalnizcaSiteAdresiyleBaslayaniAcar) {
  // Each of these differs from the site address in scheme, case, trailing slash, port, suffix or
  // leading space, or is empty. All still answer null, yet nothing is opened.
  for (const char* url : {"http://lumikarta.com/", "https://LUMIKARTA.com/", "https://lumikarta.com",
                                "https://lumikarta.com.example/", "https://lumikarta.com:443/", " https://lumikarta.com/",
                                "HTTPS://lumikarta.com/", ""}) {
    SCOPED_TRACE(url);
    EXPECT_EQ(komut("baglanti", ayarlar(), {{"url", url}}).value(), Json(nullptr));
  }
  EXPECT_TRUE(cagrilar().empty());

  std::vector<std::string> beklenen;
  // The match is a prefix one: path, query, `&` and quotes after the site address reach `open`
  // unchanged.
  for (const char* url : {"https://lumikarta.com/", "https://lumikarta.com/sarnilova?a=1&b='x'"}) {
    SCOPED_TRACE(url);
    EXPECT_EQ(komut("baglanti", ayarlar(), {{"url", url}}).value(), Json(nullptr));
    beklenen.push_back(std::string("open\t") + url);
    // Each record is awaited before the next call, so the order of `beklenen` is the order of the
    // records.
    EXPECT_TRUE(bekle_ki([&] { return cagrilar().size() == beklenen.size(); }, std::chrono::seconds(20)));
  }
  EXPECT_EQ(cagrilar(), beklenen);

  // A missing `open` is not the page's business.
  const OrtamDegiskeni yol("PATH", taklit_klasoru(g, {"open"}).string());
  // Unlike photoshop_baslat, a failed `open` here is not reported; the answer stays null.
  EXPECT_EQ(komut("baglanti", ayarlar(), {{"url", "https://lumikarta.com/"}}).value(), Json(nullptr));
}

}  // namespace
}  // namespace lk::test
