// The background commands: their jobs on workers, the prepared package's life, the refusals
// while Photoshop runs, the uninstall with its delayed removal, and the wait for Photoshop.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>

#include <atomic>
#include <future>

#include "cekirdek/kurulum.hpp"
#include "cekirdek/uxp.hpp"
#include "destek/silinemez.hpp"
#include "komut_destegi.hpp"
#include "main/is_havuzu.hpp"
#include "main/isler.hpp"

namespace lk::test {
namespace {

using namespace std::chrono_literals;

TEST(IsHavuzu, IsCagiranIpteCalismazVeIsciSayisiGerektikceArtar) {
  // The first job can only end once the second has run: one worker alone would never finish.
  std::promise<std::thread::id> ikinci_calisti;
  auto ikinci = ikinci_calisti.get_future().share();
  std::promise<std::thread::id> birinci_bitti;
  ASSERT_TRUE(arka_planda([&, ikinci]() noexcept {
                if (ikinci.wait_for(60s) == std::future_status::ready) {
                  birinci_bitti.set_value(std::this_thread::get_id());
                } else {
                  birinci_bitti.set_value(std::thread::id());
                }
              }).has_value());
  ASSERT_TRUE(arka_planda([&]() noexcept { ikinci_calisti.set_value(std::this_thread::get_id()); }).has_value());
  auto birinci = birinci_bitti.get_future();
  ASSERT_EQ(birinci.wait_for(90s), std::future_status::ready);
  const auto birinci_ip = birinci.get();
  EXPECT_NE(birinci_ip, std::thread::id()) << "the second job never ran beside the first";
  EXPECT_NE(birinci_ip, std::this_thread::get_id());
  EXPECT_NE(ikinci.get(), std::this_thread::get_id());
  EXPECT_NE(ikinci.get(), birinci_ip);
}

TEST(KabukTirnagi, TekTirnakKapatilipKacirilipYenidenAcilir) {
  EXPECT_EQ(tek_tirnak_ici("/Users/ali/Applications/LumiKarta Sarnilova.app"),
            "/Users/ali/Applications/LumiKarta Sarnilova.app");
  EXPECT_EQ(tek_tirnak_ici("/Users/O'Brien/x"), "/Users/O'\\''Brien/x");
  EXPECT_EQ(tek_tirnak_ici("''"), "'\\'''\\''");
  EXPECT_EQ(tek_tirnak_ici("$(rm -rf ~) `x` \"y\" \\ *"), "$(rm -rf ~) `x` \"y\" \\ *");
}

using ArkaPlan = KomutTesti;

TEST_F(ArkaPlan, YanitIscidenGelir) {
  for (const char* ad : {"hazirla", "kur", "kaldir", "photoshop_kapat"}) {
    SCOPED_TRACE(ad);
    TestCevabi c;
    auto k = cagri(ad, nlohmann::json::object(), durumlar);
    ASSERT_TRUE(komut_isle(k, c.cevap(), ayarlar()));
    (void)c.bekle();  // which answer does not matter here, only where it comes from
    EXPECT_EQ(c.sayi(), 1u);
    EXPECT_NE(c.ip(), std::this_thread::get_id());
  }
}

TEST_F(ArkaPlan, HazirlamadanKurGomuluPaketiKurar) {
  const auto s = komut("kur");
  ASSERT_TRUE(s.has_value()) << s.error();
  EXPECT_EQ(*s, Json("1.0.0"));
  EXPECT_EQ(dosya_oku(harici / "com.lumikarta.sarnilova_1.0.0/index.html"), "gömülü");
  EXPECT_EQ(kurulu_surum(*uxp_klasoru()), "1.0.0");
  EXPECT_TRUE(fs::exists(kurulu_kopya / "Contents/MacOS" / CALISTIRILABILIR_ADI));
  EXPECT_TRUE(fs::exists(gorev));
  EXPECT_FALSE(hazir().paket.has_value());
}

TEST_F(ArkaPlan, IkinciHazirlaIlkiniDegistirirKurSonuncuyuKurar) {
  const Baytlar b = paket_yap(manifest_metni("2.0.0"), {{"index.html", "ikinci"}});
  const Baytlar c = paket_yap(manifest_metni("3.0.0"), {{"index.html", "üçüncü"}});
  auto a = ayarlar();
  a.gomulu = b;
  EXPECT_EQ(komut("hazirla", a).value(), Json("2.0.0"));
  a.gomulu = c;
  EXPECT_EQ(komut("hazirla", a).value(), Json("3.0.0"));
  {
    std::lock_guard k(hazir().kilit);
    ASSERT_TRUE(hazir().paket.has_value());
    EXPECT_EQ(hazir().paket->surum, "3.0.0");
    EXPECT_EQ(hazir().paket->veri, c);
  }
  // The built-in package of this call is 1.0.0: what was prepared wins.
  EXPECT_EQ(komut("kur").value(), Json("3.0.0"));
  EXPECT_EQ(dosya_oku(harici / "com.lumikarta.sarnilova_3.0.0/index.html"), "üçüncü");
  EXPECT_FALSE(fs::exists(harici / "com.lumikarta.sarnilova_1.0.0"));
}

TEST_F(ArkaPlan, BirHazirlaIkiKurAyniPaketiIkiKezKurar) {
  auto a = ayarlar();
  const Baytlar b = paket_yap(manifest_metni("2.0.0"), {{"index.html", "ikinci"}});
  a.gomulu = b;
  EXPECT_EQ(komut("hazirla", a).value(), Json("2.0.0"));
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    // A file of the earlier installation must not survive the second one.
    dosya_yaz(harici / "com.lumikarta.sarnilova_2.0.0/artik.txt", "eski");
    EXPECT_EQ(komut("kur").value(), Json("2.0.0"));
    EXPECT_EQ(dosya_oku(harici / "com.lumikarta.sarnilova_2.0.0/index.html"), "ikinci");
    EXPECT_FALSE(fs::exists(harici / "com.lumikarta.sarnilova_2.0.0/artik.txt"));
  }
  std::lock_guard k(hazir().kilit);
  ASSERT_TRUE(hazir().paket.has_value());
  EXPECT_EQ(hazir().paket->surum, "2.0.0");
}

TEST_F(ArkaPlan, KurHatasiIsinMetniyle) {
  auto a = ayarlar();
  const Baytlar bozuk = paket_yap(manifest_metni("2.0.0", "com.baska.eklenti"));
  a.gomulu = bozuk;
  const auto s = komut("kur", a);
  ASSERT_FALSE(s.has_value());
  EXPECT_EQ(s.error(), "paket LumiKarta eklentisi değil");
  const OrtamDegiskeni yok("HOME", std::nullopt);
  EXPECT_EQ(komut("kur").error(), "HOME bulunamadı");
  EXPECT_EQ(komut("kaldir").error(), "HOME bulunamadı");
}

TEST_F(ArkaPlan, PhotoshopAcikkenKurVeKaldirHicbirSeyeDokunmaz) {
  ASSERT_TRUE(komut("kur").has_value());
  const auto once = agac(g.yol());
  const auto cagri_sayisi = cagrilar().size();
  photoshop_baslat();
  const auto ps_ile = agac(g.yol());
  auto a = ayarlar();
  const Baytlar b = paket_yap(manifest_metni("2.0.0"));
  a.gomulu = b;
  for (const char* ad : {"kur", "kaldir"}) {
    SCOPED_TRACE(ad);
    const auto s = komut(ad, a);
    ASSERT_FALSE(s.has_value());
    EXPECT_EQ(s.error(), "Photoshop hâlâ açık");
    EXPECT_EQ(agac(g.yol()), ps_ile);
  }
  EXPECT_EQ(cagrilar().size(), cagri_sayisi);
  EXPECT_FALSE(hazir().paket.has_value());
  // The stand-in's own files are the only difference from before it started.
  for (const auto& [ad, icerik] : once) EXPECT_EQ(ps_ile.at(ad), icerik) << ad;
}

TEST_F(ArkaPlan, HicbirSeyKuruluDegilkenKaldirGorevVeKopyayaGecer) {
  const auto s = komut("kaldir");
  ASSERT_TRUE(s.has_value()) << s.error();
  EXPECT_EQ(*s, Json(nullptr));
  EXPECT_EQ(cagrilar(), (std::vector<std::string>{"launchctl\tbootout\tgui/501/com.lumikarta.sarnilova.guncelle",
                                                  "lsregister\t-u\t" + kurulu_kopya.string()}));
}

TEST_F(ArkaPlan, KaldirHerSeyiKaldirir) {
  ASSERT_TRUE(komut("kur").has_value());
  // Another plugin's entry stays; a linked version folder goes as a link only.
  const auto hedef = g / "baglanti-hedefi";
  dosya_yaz(hedef / "dokunma.txt", "kalır");
  fs::create_directory_symlink(hedef, harici / "com.lumikarta.sarnilova_0.9.0");
  const auto kayit_oncesi = cagrilar().size();
  fs::remove(kayit);

  const auto s = komut("kaldir");
  ASSERT_TRUE(s.has_value()) << s.error();
  EXPECT_FALSE(fs::exists(harici / "com.lumikarta.sarnilova_1.0.0"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(harici / "com.lumikarta.sarnilova_0.9.0")));
  EXPECT_EQ(dosya_oku(hedef / "dokunma.txt"), "kalır");
  EXPECT_EQ(kurulu_surum(*uxp_klasoru()), std::nullopt);
  EXPECT_EQ(dosya_oku(ps_json).find("com.lumikarta.sarnilova"), std::string::npos);
  EXPECT_FALSE(fs::exists(gorev));
  EXPECT_GT(kayit_oncesi, 0u);
  EXPECT_EQ(cagrilar(), (std::vector<std::string>{"launchctl\tbootout\tgui/501/com.lumikarta.sarnilova.guncelle",
                                                  "lsregister\t-u\t" + kurulu_kopya.string()}));
  // The copy goes three seconds later, from a shell this process does not wait for.
  EXPECT_TRUE(bekle_ki([&] { return !fs::exists(kurulu_kopya); }, 30s));
}

TEST_F(ArkaPlan, KaldirSilinemeyenKlasordeDurur) {
  ASSERT_TRUE(komut("kur").has_value());
  const auto klasor = harici / "com.lumikarta.sarnilova_1.0.0";
  // A folder whose contents cannot be removed.
  test::Silinemez kilit(klasor / "kilitli");
  if (!kilit.tamam()) GTEST_SKIP() << "no way to make a file undeletable here";
  fs::remove(kayit);
  const auto s = komut("kaldir");
  ASSERT_FALSE(s.has_value());
  // An ordinary user meets the read-only folder, root the immutable file.
  EXPECT_EQ(s.error(), ::geteuid() == 0 ? "klasör silinemedi: Operation not permitted (os error 1)"
                                        : "klasör silinemedi: Permission denied (os error 13)");
  EXPECT_EQ(kurulu_surum(*uxp_klasoru()), std::nullopt);  // the registry entry went first
  EXPECT_TRUE(fs::exists(klasor / "kilitli/kilitli"));
  EXPECT_TRUE(fs::exists(gorev));
  EXPECT_TRUE(cagrilar().empty());
}

// An apostrophe in HOME: the shell must still get the path as one word.
TEST_F(ArkaPlan, KesmeIsaretliYoldakiKopyaGecikmeliSilinir) {
  const auto ev2 = g / "O'Brien's ev";
  const auto kopya = ev2 / "Applications/LumiKarta Sarnilova.app";
  // What a wrong quoting would hit instead.
  const auto komsu = g / "O";
  dosya_yaz(komsu / "dokunma.txt", "kalır");
  dosya_yaz(kopya / "Contents/MacOS" / CALISTIRILABILIR_ADI, "kopya");
  dosya_yaz(ev2 / "Applications/diger.txt", "kalır");
  const OrtamDegiskeni home2("HOME", ev2.string());
  const auto s = komut("kaldir");
  ASSERT_TRUE(s.has_value()) << s.error();
  EXPECT_EQ(cagrilar().back(), "lsregister\t-u\t" + kopya.string());
  EXPECT_TRUE(bekle_ki([&] { return !fs::exists(kopya); }, 30s)) << "the delayed removal did not run";
  EXPECT_EQ(dosya_oku(ev2 / "Applications/diger.txt"), "kalır");
  EXPECT_EQ(dosya_oku(komsu / "dokunma.txt"), "kalır");
}

TEST_F(ArkaPlan, KurVeKaldirBirlikteCagrilincaBirbiriniBekler) {
  auto a = ayarlar();
  // The uninstall's delayed removal of the copy would race the next round's installation.
  a.kabuk = "/bin/true";
  const UxpKlasoru u{uxp, false};
  const fs::path klasor = harici / "com.lumikarta.sarnilova_1.0.0";
  // At least 6 rounds, more while the time allows: a loaded machine makes fewer, not a timeout.
  const auto son = std::chrono::steady_clock::now() + 40s;
  for (int tur = 0; tur < 24 && (tur < 6 || std::chrono::steady_clock::now() < son); ++tur) {
    SCOPED_TRACE(tur);
    TestCevabi kur_cevabi, kaldir_cevabi;
    auto kur = cagri("kur", nlohmann::json::object(), durumlar);
    auto kaldir = cagri("kaldir", nlohmann::json::object(), durumlar);
    if (tur % 2 == 0) {
      ASSERT_TRUE(komut_isle(kur, kur_cevabi.cevap(), a));
      ASSERT_TRUE(komut_isle(kaldir, kaldir_cevabi.cevap(), a));
    } else {
      ASSERT_TRUE(komut_isle(kaldir, kaldir_cevabi.cevap(), a));
      ASSERT_TRUE(komut_isle(kur, kur_cevabi.cevap(), a));
    }
    const auto kur_sonucu = kur_cevabi.bekle();
    const auto kaldir_sonucu = kaldir_cevabi.bekle();
    ASSERT_TRUE(kur_sonucu.has_value()) << kur_sonucu.error();
    ASSERT_TRUE(kaldir_sonucu.has_value()) << kaldir_sonucu.error();
    // One ran after the other: installed whole and registered, or gone from both places.
    if (kurulu_surum(u)) {
      EXPECT_EQ(kurulu_surum(u), "1.0.0");
      EXPECT_EQ(surum_klasorleri(u), std::vector<fs::path>{klasor});
      EXPECT_EQ(dosya_oku(klasor / "index.html"), "gömülü");
      EXPECT_EQ(dosya_oku(klasor / ISARET_DOSYASI), ISARET_ICERIGI);
    } else {
      EXPECT_TRUE(surum_klasorleri(u).empty());
      EXPECT_EQ(dosya_oku(ps_json).find("com.lumikarta.sarnilova"), std::string::npos) << dosya_oku(ps_json);
    }
    if (::testing::Test::HasFailure()) break;
  }
}

TEST_F(ArkaPlan, KurBaskaSurecinDegisikliginiBeklerHizliKomutlarBeklemez) {
  // Another installer process holds the UXP folder's lock.
  fs::create_directories(uxp);
  const int fd = ::open(uxp.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  TestCevabi c;
  auto k = cagri("kur", nlohmann::json::object(), durumlar);
  ASSERT_TRUE(komut_isle(k, c.cevap(), ayarlar()));
  const auto durum = komut("durum");
  EXPECT_TRUE(durum.has_value());
  // However long it is given, the job does not pass the lock while it is held.
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(c.sayi(), 0u);
  EXPECT_TRUE(surum_klasorleri(UxpKlasoru{uxp, false}).empty());
  ::close(fd);
  const auto s = c.bekle();
  ASSERT_TRUE(s.has_value()) << s.error();
  EXPECT_EQ(kurulu_surum(UxpKlasoru{uxp, false}), "1.0.0");
}

TEST_F(ArkaPlan, PhotoshopKapat) {
  const std::string betik = "osascript\t-e\ttell application id \"com.adobe.Photoshop\" to quit";
  {
    SCOPED_TRACE("Photoshop kapalı: the first check answers, no pause");
    auto a = ayarlar();
    a.ara = 1h;  // a pause would outlast the test
    EXPECT_EQ(komut("photoshop_kapat", a).value(), Json(true));
    EXPECT_EQ(cagrilar(), std::vector<std::string>{betik});
  }
  auto a = ayarlar();
  a.ara = 20ms;
  {
    SCOPED_TRACE("kapanmayan Photoshop");
    fs::remove(kayit);
    photoshop_baslat();
    const OrtamDegiskeni reddet("LK_TAKLIT_OSASCRIPT_REDDET", "1");
    a.en_cok_ara = 3;
    EXPECT_EQ(komut("photoshop_kapat", a).value(), Json(false));
    EXPECT_EQ(cagrilar(), std::vector<std::string>{betik});
    EXPECT_EQ(komut("photoshop_acik").value(), Json(true));
  }
  {
    SCOPED_TRACE("kapanan Photoshop");
    fs::remove(kayit);
    a.en_cok_ara = 1000;
    EXPECT_EQ(komut("photoshop_kapat", a).value(), Json(true));
    EXPECT_EQ(cagrilar(), std::vector<std::string>{betik});
    EXPECT_EQ(komut("photoshop_acik").value(), Json(false));
  }
  {
    SCOPED_TRACE("osascript yok");
    const OrtamDegiskeni yol("PATH", taklit_klasoru(g, {"osascript"}).string());
    EXPECT_EQ(komut("photoshop_kapat", a).value(), Json(true));
  }
}

TEST(TamUyu, SinyalleKesilenUykuKalanSureyleSurer) {
  // A handler that does nothing, without SA_RESTART: nanosleep returns early with EINTR.
  struct sigaction eylem {};
  eylem.sa_handler = [](int) {};
  ASSERT_EQ(::sigaction(SIGUSR1, &eylem, nullptr), 0);
  const pthread_t uyuyan = ::pthread_self();
  std::atomic<bool> bitti{false};
  std::thread durtucu([&] {
    while (!bitti) {
      ::pthread_kill(uyuyan, SIGUSR1);
      std::this_thread::sleep_for(5ms);
    }
  });
  const auto bas = std::chrono::steady_clock::now();
  tam_uyu(300ms);
  const auto gecen = std::chrono::steady_clock::now() - bas;
  bitti = true;
  durtucu.join();
  // The old action is not put back: a late signal must still find the empty handler.
  EXPECT_GE(gecen, 300ms);
}

}  // namespace
}  // namespace lk::test
