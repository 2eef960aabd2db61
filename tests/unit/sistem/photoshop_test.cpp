#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "destek/gecici_klasor.hpp"
#include "ortak/metin.hpp"
#include "sistem/calistirici.hpp"
#include "sistem/photoshop_calisiyor.hpp"
#include "sistem/photoshop_kurulumlari.hpp"
#include "taklit.hpp"

extern char** environ;

namespace lk {
namespace {

namespace fs = std::filesystem;
using test::GeciciKlasor;
using test::OrtamDegiskeni;

const std::string FFFD = "\xEF\xBF\xBD";

// "<folder>/<name>/<name>.app" as a folder, a link or a plain file.
enum class Tur { klasor, dosya, bag, kopuk_bag, yok };

void kurulum_yap(const fs::path& uygulamalar, const std::string& ad, Tur tur,
                 const std::string& ic_ad = "") {
  const fs::path klasor = uygulamalar / ad;
  fs::create_directories(klasor);
  const fs::path paket = klasor / ((ic_ad.empty() ? ad : ic_ad) + ".app");
  switch (tur) {
    case Tur::klasor: fs::create_directories(paket / "Contents"); break;
    case Tur::dosya: test::dosya_yaz(paket, "x"); break;
    case Tur::bag:
      fs::create_directories(uygulamalar / "gercek.app");
      fs::create_symlink(uygulamalar / "gercek.app", paket);
      break;
    case Tur::kopuk_bag: fs::create_symlink(uygulamalar / "olmayan.app", paket); break;
    case Tur::yok: break;
  }
}

std::vector<std::string> adlar(const std::vector<PhotoshopKurulumu>& liste) {
  std::vector<std::string> v;
  for (const auto& k : liste) v.push_back(k.ad);
  return v;
}

TEST(PhotoshoplariBul, YalnizAdobePhotoshopKlasorleriniVeVarOlanPaketleriniListeler) {
  GeciciKlasor g;
  const fs::path u = g / "Applications";
  kurulum_yap(u, "Adobe Photoshop 2025", Tur::klasor);
  kurulum_yap(u, "Adobe Photoshop", Tur::klasor);             // exactly the prefix
  kurulum_yap(u, "Adobe Photoshop CC 2019", Tur::bag);        // link to a real bundle
  kurulum_yap(u, "Adobe Photoshop 2021", Tur::dosya);         // any kind of file counts
  kurulum_yap(u, "Adobe Photoshop 2026", Tur::kopuk_bag);     // dangling: not there
  kurulum_yap(u, "Adobe Photoshop 2024", Tur::yok);           // folder without its bundle
  kurulum_yap(u, "Adobe Photoshop 2023", Tur::klasor, "Adobe Photoshop 2022");  // other name
  kurulum_yap(u, "adobe photoshop 2020", Tur::klasor);
  kurulum_yap(u, "Photoshop 2019", Tur::klasor);
  kurulum_yap(u, "Adobe Illustrator 2025", Tur::klasor);
  kurulum_yap(u, "Adobe Photosho", Tur::klasor);              // shorter than the prefix
  test::dosya_yaz(u / "Adobe Photoshop Beta", "bir dosya, klasör değil");

  const auto liste = photoshoplari_bul(u);
  const std::string k = u.string() + "/";
  const std::vector<PhotoshopKurulumu> beklenen = {
      {"Photoshop CC 2019", k + "Adobe Photoshop CC 2019/Adobe Photoshop CC 2019.app"},
      {"Photoshop 2025", k + "Adobe Photoshop 2025/Adobe Photoshop 2025.app"},
      {"Photoshop 2021", k + "Adobe Photoshop 2021/Adobe Photoshop 2021.app"},
      {"Photoshop", k + "Adobe Photoshop/Adobe Photoshop.app"},
  };
  EXPECT_EQ(liste, beklenen);
}

TEST(PhotoshoplariBul, GecersizUtf8AdlarDegistirilirVeAyniYolBirKezListelenir) {
  // Both folder names read as "Adobe Photoshop �"; the bundle inside is looked up by that
  // text, and the two give one and the same `yol`.
  GeciciKlasor g;
  const fs::path u = g / "Applications";
  const std::string metin_ad = "Adobe Photoshop " + FFFD;
  kurulum_yap(u, "Adobe Photoshop \xFF", Tur::klasor, metin_ad);
  kurulum_yap(u, "Adobe Photoshop \xFE", Tur::klasor, metin_ad);
  kurulum_yap(u, "Adobe Photoshop \xFD", Tur::klasor);  // raw bytes inside: not found

  const auto liste = photoshoplari_bul(u);
  ASSERT_EQ(liste.size(), 1u);
  EXPECT_EQ(liste[0].ad, "Photoshop " + FFFD);
  EXPECT_EQ(liste[0].yol, u.string() + "/" + metin_ad + "/" + metin_ad + ".app");
}

TEST(PhotoshoplariBul, OkunamayanKlasorBosListeVerir) {
  GeciciKlasor g;
  EXPECT_TRUE(photoshoplari_bul(g / "yok").empty());
  test::dosya_yaz(g / "dosya", "klasör değil");
  EXPECT_TRUE(photoshoplari_bul(g / "dosya").empty());
  EXPECT_TRUE(photoshoplari_bul(g.yol()).empty());
}

TEST(PhotoshopSirala, DuzBaytSirasiylaBuyuktenKucugeVeKararli) {
  const struct {
    std::vector<std::string> girdi, beklenen;
  } durumlar[] = {
      // A letter is greater than a digit: plain byte order, not version order.
      {{"Photoshop 2025", "Photoshop CC 2019", "Photoshop 2026"},
       {"Photoshop CC 2019", "Photoshop 2026", "Photoshop 2025"}},
      // A text that begins with another is greater than it.
      {{"Photoshop", "Photoshop 2025", "Photoshop 202"},
       {"Photoshop 2025", "Photoshop 202", "Photoshop"}},
      // Bytes compare unsigned: "é" (0xC3 0xA9) is above every ASCII letter.
      {{"Photoshop z", "Photoshop é", "Photoshop Z"},
       {"Photoshop é", "Photoshop z", "Photoshop Z"}},
      {{}, {}},
  };
  for (const auto& d : durumlar) {
    std::vector<PhotoshopKurulumu> liste;
    for (const auto& ad : d.girdi) liste.push_back({ad, "/" + ad});
    photoshop_sirala(liste);
    EXPECT_EQ(adlar(liste), d.beklenen);
  }

  std::vector<PhotoshopKurulumu> esit = {{"Photoshop", "/1"}, {"Photoshop 2", "/2"},
                                         {"Photoshop", "/3"}, {"Photoshop", "/4"}};
  photoshop_sirala(esit);
  const std::vector<PhotoshopKurulumu> beklenen = {
      {"Photoshop 2", "/2"}, {"Photoshop", "/1"}, {"Photoshop", "/3"}, {"Photoshop", "/4"}};
  EXPECT_EQ(esit, beklenen);
}

TEST(PsSatiri, YalnizBirPaketinMacOSKlasorundekiAdobePhotoshopEslesir) {
  const std::string ps = "/Applications/Adobe Photoshop 2025/Adobe Photoshop 2025.app"
                         "/Contents/MacOS/Adobe Photoshop 2025";
  const struct {
    std::string cikti;
    bool beklenen;
  } durumlar[] = {
      {ps + "\n", true},
      {ps, true},                                // last line without "\n"
      {ps + "   \t\n", true},                    // trailing blanks
      {ps + "\r\n", true},
      {ps + "\xC2\xA0\xE2\x80\x83\n", true},     // Unicode white space at the end
      {"/x/y.app/Contents/MacOS/Adobe Photoshop\n", true},
      {"  /y.app/Contents/MacOS/Adobe Photoshop 2025\n", true},  // leading blanks stay
      {"/y.app/Contents/MacOS/Adobe Photoshop \xFF\n", true},     // invalid bytes become U+FFFD
      {"/bin/bash\n/usr/bin/ps\n" + ps + "\n/sbin/launchd\n", true},
      {"/bin/bash\r\n" + ps + "\r\n", true},
      {ps + "/yardimci\n", false},               // a further "/" after the name
      {"/Applications/Adobe Photoshop 2025/Contents/MacOS/Adobe Photoshop 2025\n", false},
      {"/y.APP/Contents/MacOS/Adobe Photoshop 2025\n", false},
      {"/y.app/Contents/MacOS/Photoshop 2025\n", false},
      {"/y.app/Contents/MacOS/adobe photoshop 2025\n", false},
      {"/y.app/Contents/MacOS/Adobe Photoshop 2025 Helper.app/Contents/MacOS/Helper\n", false},
      {"/y.app/Contents/MacOS/Adobe Photoshop/Contents/MacOS/Adobe Photoshop\n", false},
      {"/x/Contents/MacOS/y.app/Contents/MacOS/Adobe Photoshop 2025\n", true},
      {"/y.app/Contents/MacOS/\n", false},
      {"y.app/Contents/MacOS/Adobe Photoshop" + std::string(1, '\0') + "\n", true},
      {"", false},
      {"\n\n", false},
  };
  for (const auto& d : durumlar) {
    EXPECT_EQ(ps_ciktisinda_photoshop_var_mi(d.cikti), d.beklenen) << d.cikti;
  }
}

// A stand-in Photoshop: a copy of sleep where the stand-in `ps` sees a Photoshop's
// executable. Ended and waited for when the test ends.
class CalisanPhotoshop {
 public:
  explicit CalisanPhotoshop(const fs::path& kok) {
    const std::string ad = "Adobe Photoshop 2025";
    const fs::path macos = kok / ad / (ad + ".app") / "Contents/MacOS";
    fs::create_directories(macos);
    yol_ = macos / ad;
    fs::copy_file("/bin/sleep", yol_);
    fs::permissions(yol_, fs::perms::owner_all);
    char* argv[] = {const_cast<char*>(yol_.c_str()), const_cast<char*>("60"), nullptr};
    EXPECT_EQ(::posix_spawn(&pid_, yol_.c_str(), nullptr, nullptr, argv, environ), 0);
  }
  ~CalisanPhotoshop() { bitir(); }
  void bitir() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int durum;
    ::waitpid(pid_, &durum, 0);
    pid_ = -1;
  }

 private:
  fs::path yol_;
  pid_t pid_ = -1;
};

class PhotoshopCalisiyorMu : public ::testing::Test {
 protected:
  GeciciKlasor g;
  // Only what runs below this test's folder counts, so tests running beside it with their
  // own stand-in Photoshop do not change the answer.
  OrtamDegiskeni kok{"LK_TAKLIT_KOK", g.yol().string()};
  OrtamDegiskeni path{"PATH", test::on_yol(test::TAKLITLER)};
};

TEST_F(PhotoshopCalisiyorMu, TaklitPsIleGercektenCalisaniBulur) {
  EXPECT_FALSE(photoshop_calisiyor_mu());
  CalisanPhotoshop photoshop(g / "Applications");
  // The copy needs a moment to be exec'd; ask until ps sees it.
  bool goruldu = false;
  for (int i = 0; i < 100 && !goruldu; ++i) {
    goruldu = photoshop_calisiyor_mu();
    if (!goruldu) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(goruldu);
  photoshop.bitir();
  EXPECT_FALSE(photoshop_calisiyor_mu());
}

TEST_F(PhotoshopCalisiyorMu, EslesmeyiYazipBasarisizBitenPsYineDeEvetDer) {
  const OrtamDegiskeni ek("LK_TAKLIT_PS_EK", "/a.app/Contents/MacOS/Adobe Photoshop 2025\n");
  const OrtamDegiskeni cikis("LK_TAKLIT_PS_CIKIS", "1");
  EXPECT_TRUE(photoshop_calisiyor_mu());
}

TEST_F(PhotoshopCalisiyorMu, BasarisizVeBosPsHayirDer) {
  const OrtamDegiskeni ek("LK_TAKLIT_PS_EK", "/a.app/Contents/MacOS/Photoshop\n");
  const OrtamDegiskeni cikis("LK_TAKLIT_PS_CIKIS", "1");
  EXPECT_FALSE(photoshop_calisiyor_mu());
}

TEST_F(PhotoshopCalisiyorMu, PsYoksaHayirDer) {
  const fs::path bin = test::taklit_klasoru(g, {"ps"});
  const OrtamDegiskeni yalniz("PATH", bin.string());
  const OrtamDegiskeni ek("LK_TAKLIT_PS_EK", "/a.app/Contents/MacOS/Adobe Photoshop\n");
  EXPECT_FALSE(photoshop_calisiyor_mu());
}

bool beklerken(bool istenen) {
  for (int i = 0; i < 200; ++i) {
    if (photoshop_calisiyor_mu() == istenen) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// The stand-ins that the tests of the real executable lean on: `open` starts a stand-in
// Photoshop bundle, `ps` sees it, `osascript`'s quit request ends it.
TEST_F(PhotoshopCalisiyorMu, TaklitOpenBaslatirOsascriptKapatir) {
  const OrtamDegiskeni kayit("LK_TAKLIT_KAYIT", (g / "kayit").string());
  const auto paket = calistir((test::TAKLITLER / "photoshop-taklidi").native(), {g.yol().string()});
  ASSERT_TRUE(paket.has_value()) << paket.error().mesaj();
  ASSERT_TRUE(paket->basarili()) << paket->hata_ciktisi;
  const std::string yol = std::string(sondan_bosluk_kirp(paket->cikti));
  EXPECT_EQ(yol, g.yol().string() + "/Adobe Photoshop 2025/Adobe Photoshop 2025.app");

  const auto acildi = calistir("open", {yol});
  ASSERT_TRUE(acildi.has_value() && acildi->basarili());
  EXPECT_TRUE(beklerken(true));
  const std::string betik = "tell application id \"com.adobe.Photoshop\" to quit";
  const auto kapandi = calistir("osascript", {"-e", betik});
  ASSERT_TRUE(kapandi.has_value() && kapandi->basarili());
  EXPECT_TRUE(beklerken(false));
  EXPECT_EQ(test::kayit_satirlari(g / "kayit"),
            (std::vector<std::string>{"open\t" + yol, "osascript\t-e\t" + betik}));
}

}  // namespace
}  // namespace lk
