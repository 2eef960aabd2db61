/*
 * Tests uygulamayi_yerlestir, which copies a downloaded app bundle into an Applications folder
 * with ditto by way of a sibling ".yeni" copy, and moves any old copy to a ".eski" name. It then
 * writes a launch agent plist under HOME and runs launchctl bootout, launchctl bootstrap and
 * lsregister -f. The fixture points HOME, PATH and the LK_TAKLIT_* variables into a temporary
 * folder. Every external program then comes from TAKLITLER and logs its arguments, so each test
 * compares the exact tab-separated call lines. The file ends with table tests for
 * calisan_program_yolu, uygulama_paketi and dosya_adi.
 */
#include "sistem/uygulama_yerlestir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "destek/gecici_klasor.hpp"
#include "destek/silinemez.hpp"
#include "sistem/calisan_program.hpp"
#include "sistem/gorev_plisti.hpp"
#include "taklit.hpp"

namespace lk {
namespace {

namespace fs = std::filesystem;
using test::dosya_oku;
using test::dosya_yaz;
using test::GeciciKlasor;
using test::OrtamDegiskeni;

// Name of the executable inside Contents/MacOS; the agent plist must point at a file of this name
// in the installed copy, which is why an old copy holding another name gets no agent.
const std::string CALISTIRILABILIR = "lumikarta-sarnilova-kurulum";

class UygulamayiYerlestir : public ::testing::Test {
 protected:
  // Creates the downloaded bundle with an executable containing "yeni" and an Info.plist;
  // Applications starts empty, so by default there is no old copy.
  void SetUp() override {
    fs::create_directories(uygulamalar);
    dosya_yaz(kaynak / "Contents/MacOS" / CALISTIRILABILIR, "yeni");
    dosya_yaz(kaynak / "Contents/Info.plist", "bilgi");
  }

  YerlestirmeYerleri yerler() const {
    // Fields in order are uygulamalar, lsregister and calistirilabilir; lsregister is called by
    // full path rather than through PATH, so it is still logged when a test narrows PATH.
    return {uygulamalar, test::TAKLITLER / "lsregister", kaynak / "Contents/MacOS" / CALISTIRILABILIR};
  }
  // The extra eski.txt is absent from the new bundle, so its disappearance proves the old copy was
  // replaced as a whole rather than overwritten file by file.
  void eski_kopya_yap(const std::string& ad = CALISTIRILABILIR) const {
    dosya_yaz(kurulu / "Contents/MacOS" / ad, "eski");
    dosya_yaz(kurulu / "Contents/eski.txt", "eski");
  }
  std::string kurulu_icerik() const {
    return dosya_oku(kurulu / "Contents/MacOS" / CALISTIRILABILIR);
  }
  fs::path gorev() const {
    return ev / "Library/LaunchAgents/com.lumikarta.sarnilova.guncelle.plist";
  }
  std::vector<std::string> cagrilar() const { return test::kayit_satirlari(kayit); }
  // ditto never writes to the final place; it writes to the ".yeni" sibling, which is then renamed
  // in.
  std::string ditto_cagrisi() const {
    return "ditto\t" + kaynak.string() + "\t" + kurulu.string() + ".yeni";
  }
  std::vector<std::string> ajan_cagrilari() const {
    // 501 is whatever the id program prints, taken from LK_TAKLIT_ID; bootout always precedes
    // bootstrap, and lsregister comes last.
    return {"launchctl\tbootout\tgui/501/com.lumikarta.sarnilova.guncelle",
            "launchctl\tbootstrap\tgui/501\t" + gorev().string(),
            "lsregister\t-f\t" + kurulu.string()};
  }
  // The full call sequence of a successful install that copies.
  std::vector<std::string> kopya_ve_ajan_cagrilari() const {
    std::vector<std::string> v{ditto_cagrisi()};
    for (auto& s : ajan_cagrilari()) v.push_back(s);
    return v;
  }

  // Members initialise in declaration order, so g exists before the paths built from it; the
  // OrtamDegiskeni members are destroyed in reverse order, restoring the real environment after
  // the test.
  GeciciKlasor g;
  fs::path ev = g / "ev";
  fs::path uygulamalar = g / "Applications";
  fs::path kaynak = g / "indirilen/LumiKarta Sarnilova.app";
  fs::path kurulu = uygulamalar / "LumiKarta Sarnilova.app";
  fs::path kayit = g / "kayit";
  // HOME inside the temporary folder keeps the agent plist out of the real user's LaunchAgents.
  OrtamDegiskeni home{"HOME", ev.string()};
  OrtamDegiskeni path{"PATH", test::on_yol(test::TAKLITLER)};
  // Tells the logging programs which file to append their call lines to.
  OrtamDegiskeni kayit_yeri{"LK_TAKLIT_KAYIT", kayit.string()};
  OrtamDegiskeni kimlik{"LK_TAKLIT_ID", "501"};
};

TEST_F(UygulamayiYerlestir, KopyalarGorevYazarYuklerVeKaydeder) {
  const auto s = uygulamayi_yerlestir(yerler());
  ASSERT_TRUE(s.has_value()) << s.error();
  EXPECT_EQ(kurulu_icerik(), "yeni");
  EXPECT_EQ(dosya_oku(kurulu / "Contents/Info.plist"), "bilgi");
  // The ".yeni" copy must be gone after being renamed into place.
  EXPECT_FALSE(fs::exists(kurulu.string() + ".yeni"));
  EXPECT_EQ(dosya_oku(gorev()), gorev_plisti(kurulu / "Contents/MacOS" / CALISTIRILABILIR).value());
  EXPECT_EQ(cagrilar(), kopya_ve_ajan_cagrilari());
  // Success must leave no file of this name in the Applications folder.
  EXPECT_FALSE(fs::exists(uygulamalar / ".lumikarta-yazma-denemesi"));
}

TEST_F(UygulamayiYerlestir, EskiKopyaVeArtikGeciciKopyaTemizlenir) {
  eski_kopya_yap();
  // Simulates a ".yeni" left by an interrupted run; it must be removed before ditto copies, or
  // artik.txt would leak into the install.
  dosya_yaz(kurulu.string() + ".yeni/Contents/artik.txt", "önceki yarıda kalmış kopya");
  const auto s = uygulamayi_yerlestir(yerler());
  ASSERT_TRUE(s.has_value()) << s.error();
  EXPECT_EQ(kurulu_icerik(), "yeni");
  EXPECT_FALSE(fs::exists(kurulu / "Contents/eski.txt"));
  EXPECT_FALSE(fs::exists(kurulu / "Contents/artik.txt"));
  EXPECT_FALSE(fs::exists(kurulu.string() + ".yeni"));
  EXPECT_EQ(cagrilar(), kopya_ve_ajan_cagrilari());
}

// Four cases: ditto missing from PATH or exiting 1, each with and without an old copy; with an old
// copy the run still succeeds and the agent points at it, without one it fails and creates
// nothing.
TEST_F(UygulamayiYerlestir, DittoBasarisizsaEskiKopyaKalirYoksaHata) {
  const struct {
    bool ditto_yok, eski_var;
  } durumlar[] = {{false, true}, {false, false}, {true, true}, {true, false}};
  for (const auto& d : durumlar) {
    SCOPED_TRACE(std::string(d.ditto_yok ? "ditto yok" : "ditto çıkış 1") +
                 (d.eski_var ? ", eski kopya var" : ", eski kopya yok"));
    // The fixture is shared across iterations, so the previous case's home, install and log are
    // cleared first.
    fs::remove_all(ev);
    fs::remove_all(kurulu);
    fs::remove(kayit);
    if (d.eski_var) eski_kopya_yap();
    // The failing stand-in copies first: the partial copy must not stay behind.
    const OrtamDegiskeni cikis("LK_TAKLIT_DITTO_CIKIS", "1");
    // Only engaged when ditto is missing; its destructor at the end of the iteration puts the
    // fixture's PATH back.
    std::optional<OrtamDegiskeni> dittosuz;
    // A PATH holding only this folder makes ditto impossible to find.
    if (d.ditto_yok) dittosuz.emplace("PATH", test::taklit_klasoru(g, {"ditto"}).string());

    const auto s = uygulamayi_yerlestir(yerler());
    EXPECT_FALSE(fs::exists(kurulu.string() + ".yeni"));
    std::vector<std::string> beklenen;
    // A ditto that cannot be started writes no log line.
    if (!d.ditto_yok) beklenen.push_back(ditto_cagrisi());
    if (d.eski_var) {
      ASSERT_TRUE(s.has_value()) << s.error();
      EXPECT_EQ(kurulu_icerik(), "eski");
      EXPECT_TRUE(fs::exists(kurulu / "Contents/eski.txt"));
      EXPECT_EQ(dosya_oku(gorev()), gorev_plisti(kurulu / "Contents/MacOS" / CALISTIRILABILIR).value());
      for (auto& c : ajan_cagrilari()) beklenen.push_back(c);
    } else {
      ASSERT_FALSE(s.has_value());
      EXPECT_EQ(s.error(), "uygulama kopyalanamadı");
      EXPECT_FALSE(fs::exists(kurulu));
      EXPECT_FALSE(fs::exists(gorev()));
    }
    EXPECT_EQ(cagrilar(), beklenen);
    // create_symlink fails on an existing link, so the folder is removed before the next iteration
    // builds it again.
    if (d.ditto_yok) fs::remove_all(g / "bin");
  }
}

// An undeletable folder inside the old copy must not block the install: the old copy is renamed to
// ".eski" and left there, then cleared on a later run.
TEST_F(UygulamayiYerlestir, SilinemeyenDosyaliEskiKopyaKenardaKalir) {
  eski_kopya_yap();
  const fs::path kenar = kurulu.string() + ".eski";
  test::Silinemez kilit(kurulu / "Contents/Resources");
  // Skipped rather than failed when the platform gives no way to lock the file.
  if (!kilit.tamam()) GTEST_SKIP() << "no way to make a file undeletable here";

  const auto s = uygulamayi_yerlestir(yerler());
  ASSERT_TRUE(s.has_value()) << s.error();
  // The new copy is in place whole; what could not be deleted waits aside.
  EXPECT_EQ(kurulu_icerik(), "yeni");
  EXPECT_EQ(dosya_oku(kurulu / "Contents/Info.plist"), "bilgi");
  EXPECT_FALSE(fs::exists(kurulu / "Contents/eski.txt"));
  EXPECT_FALSE(fs::exists(kurulu / "Contents/Resources"));
  EXPECT_TRUE(fs::exists(kenar / "Contents/Resources/kilitli"));
  EXPECT_FALSE(fs::exists(kurulu.string() + ".yeni"));
  EXPECT_EQ(cagrilar(), kopya_ve_ajan_cagrilari());

  // The next run clears it once it can.
  kilit.tasindi(kenar / "Contents/Resources");
  kilit.birak();
  fs::remove(kayit);
  // The second run deletes the leftover ".eski" once the lock is released, and the installed copy
  // stays untouched.
  ASSERT_TRUE(uygulamayi_yerlestir(yerler()).has_value());
  EXPECT_FALSE(fs::exists(kenar));
  EXPECT_EQ(kurulu_icerik(), "yeni");
}

TEST_F(UygulamayiYerlestir, TakasOlmazsaEskiKopyaYerindeKalir) {
  // A `ditto` that reports success and copies nothing: the new copy cannot be renamed in.
  const fs::path bin = test::taklit_klasoru(g, {"ditto"});
  // This ditto is a shell script that exits 0 and creates nothing, so the rename of ".yeni" into
  // place fails.
  dosya_yaz(bin / "ditto", "#!/bin/sh\nexit 0\n");
  // Without the execute bit the script could not be run through PATH.
  fs::permissions(bin / "ditto", fs::perms::owner_all);
  const OrtamDegiskeni yol("PATH", bin.string());
  const fs::path kenar = kurulu.string() + ".eski";

  auto s = uygulamayi_yerlestir(yerler());
  // With no old copy, a copy that never appears is reported as the same error as a failed ditto.
  ASSERT_FALSE(s.has_value());
  EXPECT_EQ(s.error(), "uygulama kopyalanamadı");
  EXPECT_FALSE(fs::exists(kurulu));

  eski_kopya_yap();
  s = uygulamayi_yerlestir(yerler());
  ASSERT_TRUE(s.has_value()) << s.error();
  EXPECT_EQ(kurulu_icerik(), "eski");
  EXPECT_TRUE(fs::exists(kurulu / "Contents/eski.txt"));
  // With an old copy the failed swap leaves it in place and no ".eski" behind.
  EXPECT_FALSE(fs::exists(kenar));
  EXPECT_EQ(dosya_oku(gorev()), gorev_plisti(kurulu / "Contents/MacOS" / CALISTIRILABILIR).value());
}

TEST_F(UygulamayiYerlestir, EskiKopyaKenaraAlinamazsaYerindeKalir) {
  eski_kopya_yap();
  // The aside name is held by a folder that cannot be cleared: the old copy cannot go there.
  const fs::path kenar = kurulu.string() + ".eski";
  // Holds the ".eski" name with a folder that cannot be removed, so the old copy cannot be moved
  // aside.
  test::Silinemez kilit(kenar / "dolu");
  if (!kilit.tamam()) GTEST_SKIP() << "no way to make a file undeletable here";
  const auto s = uygulamayi_yerlestir(yerler());
  ASSERT_TRUE(s.has_value()) << s.error();
  EXPECT_EQ(kurulu_icerik(), "eski");
  EXPECT_TRUE(fs::exists(kurulu / "Contents/eski.txt"));
  // The new copy is dropped rather than left beside the old one, and the agent is still written
  // for the old copy.
  EXPECT_FALSE(fs::exists(kurulu.string() + ".yeni"));
  EXPECT_EQ(dosya_oku(gorev()), gorev_plisti(kurulu / "Contents/MacOS" / CALISTIRILABILIR).value());
}

TEST_F(UygulamayiYerlestir, YarimKalanTakasGeriAlinir) {
  // Killed between the two renames: the old copy is aside and nothing is in place.
  const fs::path kenar = kurulu.string() + ".eski";
  // An old copy already at ".eski" with nothing installed; the failing ditto then forces the run
  // to rename ".eski" back into place.
  dosya_yaz(kenar / "Contents/MacOS" / CALISTIRILABILIR, "eski");
  dosya_yaz(kurulu.string() + ".yeni/Contents/yarim.txt", "yarım");
  const OrtamDegiskeni cikis("LK_TAKLIT_DITTO_CIKIS", "1");
  const auto s = uygulamayi_yerlestir(yerler());
  ASSERT_TRUE(s.has_value()) << s.error();
  EXPECT_EQ(kurulu_icerik(), "eski");
  EXPECT_FALSE(fs::exists(kenar));
  EXPECT_FALSE(fs::exists(kurulu.string() + ".yeni"));
}

TEST_F(UygulamayiYerlestir, KurulmusKopyadanCalisincaKopyalamaz) {
  eski_kopya_yap();
  // Repeated and trailing "/" do not make it another place.
  auto y = yerler();
  y.calistirilabilir = uygulamalar.string() + "//LumiKarta Sarnilova.app//Contents/MacOS/" +
                       CALISTIRILABILIR;
  const auto s = uygulamayi_yerlestir(y);
  ASSERT_TRUE(s.has_value()) << s.error();
  EXPECT_EQ(kurulu_icerik(), "eski");
  // Running from the installed bundle makes no ditto call; only the agent calls are logged.
  EXPECT_EQ(cagrilar(), ajan_cagrilari());
  EXPECT_TRUE(fs::exists(gorev()));
}

TEST_F(UygulamayiYerlestir, UzantisiTamAppOlmayanPaketKopyalanmaz) {
  // The extension is matched case-sensitively, so ".APP" is not treated as a bundle to copy.
  const fs::path buyuk = g / "indirilen/LumiKarta Sarnilova.APP";
  dosya_yaz(buyuk / "Contents/MacOS" / CALISTIRILABILIR, "yeni");
  auto y = yerler();
  y.calistirilabilir = buyuk / "Contents/MacOS" / CALISTIRILABILIR;

  // Nothing installed: nothing to point the agent at, and still success.
  auto s = uygulamayi_yerlestir(y);
  ASSERT_TRUE(s.has_value()) << s.error();
  EXPECT_FALSE(fs::exists(kurulu));
  EXPECT_FALSE(fs::exists(gorev()));
  EXPECT_TRUE(cagrilar().empty());

  // An installed copy: the agent points into it, uncopied.
  eski_kopya_yap();
  s = uygulamayi_yerlestir(y);
  ASSERT_TRUE(s.has_value()) << s.error();
  EXPECT_EQ(kurulu_icerik(), "eski");
  EXPECT_EQ(cagrilar(), ajan_cagrilari());
}

TEST_F(UygulamayiYerlestir, EskiKopyaninCalistirilabiliriBaskaAdliysaGorevYazilmaz) {
  // The old copy has no file named CALISTIRILABILIR, and ditto fails, so there is nothing for the
  // agent to point at: only the ditto call is logged.
  eski_kopya_yap("eski-ad");
  const OrtamDegiskeni cikis("LK_TAKLIT_DITTO_CIKIS", "1");
  const auto s = uygulamayi_yerlestir(yerler());
  ASSERT_TRUE(s.has_value()) << s.error();
  EXPECT_FALSE(fs::exists(gorev()));
  EXPECT_EQ(cagrilar(), std::vector<std::string>{ditto_cagrisi()});
}

TEST_F(UygulamayiYerlestir, YoldakiAmpersandKucukturVeBuyuktur) {
  // The folder name holds &, <, >, a double quote and the "]]>" sequence; the expected line shows
  // the first three escaped, the quote left raw and "]]>" ending as "]]&gt;".
  const fs::path garip = g / "a&b<c>\"d]]>";
  fs::create_directories(garip);
  auto y = yerler();
  y.uygulamalar = garip;
  const auto s = uygulamayi_yerlestir(y);
  ASSERT_TRUE(s.has_value()) << s.error();
  const std::string satir = "  <key>ProgramArguments</key><array><string>" + g.yol().string() +
                            "/a&amp;b&lt;c&gt;\"d]]&gt;/LumiKarta Sarnilova.app/Contents/MacOS/" +
                            CALISTIRILABILIR + "</string><string>--sessiz</string></array>\n";
  // The leading newline makes the match cover a whole line of the plist.
  EXPECT_NE(dosya_oku(gorev()).find("\n" + satir), std::string::npos) << dosya_oku(gorev());
  // The programs get the raw path, not the escaped text.
  EXPECT_EQ(cagrilar().back(), "lsregister\t-f\t" + (garip / "LumiKarta Sarnilova.app").string());
}

TEST_F(UygulamayiYerlestir, XmlinTasiyamadigiYolGorevYazdirmaz) {
  // The literal is split because a hex escape takes every following hex digit, and "b" is one;
  // "\x01b" would be a single character.
  const fs::path garip = g / "a\x01" "b";
  fs::create_directories(garip);
  auto y = yerler();
  y.uygulamalar = garip;
  const auto s = uygulamayi_yerlestir(y);
  ASSERT_FALSE(s.has_value());
  // The error names the code point; control characters below U+0020 other than tab, newline and
  // carriage return cannot appear in XML 1.0.
  EXPECT_EQ(s.error(), "başlangıç görevi yazılamadı: yolda XML'in taşıyamadığı bir karakter var (U+0001)");
  EXPECT_FALSE(fs::exists(gorev()));
  // The check happens before any folder is made, so not even LaunchAgents exists.
  EXPECT_FALSE(fs::exists(gorev().parent_path()));
  // Copied, but nothing loaded or registered.
  EXPECT_EQ(cagrilar(), std::vector<std::string>{"ditto\t" + kaynak.string() + "\t" +
                                                 (garip / "LumiKarta Sarnilova.app.yeni").string()});
}

TEST_F(UygulamayiYerlestir, IdCalismazsaBosKimlikleSurer) {
  // Without id the user number is empty, giving "gui/" and "gui//…" targets instead of an error.
  const OrtamDegiskeni idsiz("PATH", test::taklit_klasoru(g, {"id"}).string());
  const auto s = uygulamayi_yerlestir(yerler());
  ASSERT_TRUE(s.has_value()) << s.error();
  const auto c = cagrilar();
  // ditto, bootout, bootstrap and lsregister, in that order.
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[1], "launchctl\tbootout\tgui//com.lumikarta.sarnilova.guncelle");
  EXPECT_EQ(c[2], "launchctl\tbootstrap\tgui/\t" + gorev().string());
}

TEST_F(UygulamayiYerlestir, LaunchctlVeLsregisterHatalariYoksayilir) {
  const OrtamDegiskeni cikis("LK_TAKLIT_LAUNCHCTL_CIKIS", "1");
  auto y = yerler();
  // A path with no file, so lsregister cannot be started and leaves no log line.
  y.lsregister = g / "yok/lsregister";
  const auto s = uygulamayi_yerlestir(y);
  ASSERT_TRUE(s.has_value()) << s.error();
  EXPECT_EQ(cagrilar().size(), 3u);  // ditto and two launchctl; lsregister never started
}

TEST_F(UygulamayiYerlestir, YazilamayanApplicationsYerineEvdekiOlusturulur) {
  // Read and execute only, so nothing can be created in Applications.
  fs::permissions(uygulamalar, fs::perms::owner_read | fs::perms::owner_exec);
  // Reassigned before the call so kurulu_icerik and the expected call helpers use the home
  // Applications folder.
  kurulu = ev / "Applications/LumiKarta Sarnilova.app";
  const auto s = uygulamayi_yerlestir(yerler());
  ASSERT_TRUE(s.has_value()) << s.error();
  EXPECT_EQ(kurulu_icerik(), "yeni");
  EXPECT_EQ(cagrilar(), kopya_ve_ajan_cagrilari());
  // Also shows no write-test file was left in the unwritable folder.
  EXPECT_TRUE(fs::is_empty(uygulamalar));
}

TEST_F(UygulamayiYerlestir, Hatalar) {
  // Raised when the executable path has too few components for an enclosing bundle, as in "/a/b"
  // and "a/b".
  const std::string cok_kisa = "uygulama paketi bulunamadı";
  const struct {
    const char* ad;
    std::function<void(YerlestirmeYerleri&)> hazirla;
    std::string beklenen;
  } durumlar[] = {
      {"HOME yok", [](YerlestirmeYerleri&) { ::unsetenv("HOME"); }, "HOME bulunamadı"},
      {"iki seviye", [](YerlestirmeYerleri& y) { y.calistirilabilir = "/a/b"; }, cok_kisa},
      {"göreli", [](YerlestirmeYerleri& y) { y.calistirilabilir = "a/b"; }, cok_kisa},
      {"dosya adı yok", [](YerlestirmeYerleri& y) { y.calistirilabilir = "/x/y/.."; },
       "dosya adı yok"},
      {"Library bir dosya", [&](YerlestirmeYerleri&) { dosya_yaz(ev / "Library", ""); },
       "Not a directory (os error 20)"},
      {"görev bir klasör", [&](YerlestirmeYerleri&) { fs::create_directories(gorev()); },
       "başlangıç görevi yazılamadı: Is a directory (os error 21)"},
      {"HOME bir dosya",
       [&](YerlestirmeYerleri&) {
         // A file at HOME breaks the fallback to the home Applications folder, which the read-only
         // Applications forces.
         dosya_yaz(ev, "");
         fs::permissions(uygulamalar, fs::perms::owner_read | fs::perms::owner_exec);
       },
       "Not a directory (os error 20)"},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    // Restores HOME even after the "HOME yok" case removes it, since its destructor runs at the
    // end of each iteration.
    const OrtamDegiskeni home_geri("HOME", ev.string());
    auto y = yerler();
    d.hazirla(y);
    const auto s = uygulamayi_yerlestir(y);
    ASSERT_FALSE(s.has_value());
    EXPECT_EQ(s.error(), d.beklenen);
    // No failing case gets as far as touching launchd.
    for (const auto& c : cagrilar()) EXPECT_FALSE(c.starts_with("launchctl")) << c;
    // Undoes any read-only setting so the cleanup below and the next case work.
    fs::permissions(uygulamalar, fs::perms::owner_all);
    fs::remove_all(ev);
    fs::remove_all(kurulu);
    fs::remove(kayit);
  }
}

TEST(CalisanProgram, YolVePaketi) {
  const auto yol = calisan_program_yolu();
  ASSERT_TRUE(yol.has_value()) << yol.error();
  EXPECT_TRUE(yol->is_absolute());
  // The path of this very test program.
  EXPECT_EQ(yol->filename(), "sistem_testleri");

  const struct {
    std::string calistirilabilir;
    std::optional<std::string> paket, ad;
  } durumlar[] = {
      {"/A/B.app/Contents/MacOS/x", "/A/B.app", "x"},
      {"/A/B.app//Contents/MacOS/x/", "/A/B.app", "x"},
      {"/a/b/c", "/", "c"},
      {"a/b/c", "", "c"},
      {"/a/b", std::nullopt, "b"},
      {"/", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"/x/y/..", "/", std::nullopt},
  };
  for (const auto& d : durumlar) {
    const auto p = uygulama_paketi(d.calistirilabilir);
    EXPECT_EQ(p ? std::optional<std::string>(p->string()) : std::nullopt, d.paket)
        << d.calistirilabilir;
    const auto a = dosya_adi(d.calistirilabilir);
    EXPECT_EQ(a ? std::optional<std::string>(a->string()) : std::nullopt, d.ad)
        << d.calistirilabilir;
  }
}

}  // namespace
}  // namespace lk
