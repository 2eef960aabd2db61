// The client's settings seen from outside: whom it trusts, where redirects may lead, and
// what a server that stops talking costs.
#include <fstream>
#include <sstream>

#include "paket/kok_sertifikalar.hpp"
#include "sunucu_fiksturu.hpp"

namespace lk::test {
namespace {

using ::testing::AnyOf;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// libcurl words a time-out "timed out" or, during the TLS handshake, "timeout".
const auto ZAMAN_ASIMI = AnyOf(HasSubstr("timed out"), HasSubstr("timeout"));

class Istemci : public SunucuTesti {
 protected:
  // /y0 -> /y1 -> ... -> /y<n> answers the version.
  void yonlendirme_zinciri(int adim, const std::string& son_yol = SURUM_YOLU) {
    for (int i = 0; i < adim; ++i) {
      const std::string sonraki = i + 1 == adim ? son_yol : "/y" + std::to_string(i + 1);
      sunucu.yol("/y" + std::to_string(i), {{"yonlendir", sunucu.adres(sonraki)}});
    }
    surum_yaniti(R"({"surum":"2","ccx":"c"})");
  }
  GuncellemeAyarlari zincir_ayarlari() const {
    auto a = ayarlar();
    a.surum_adresi = zincir_basi_;
    return a;
  }
  std::string zincir_basi_ = sunucu.adres("/y0");
};

TEST_F(Istemci, BesYonlendirmeyiIzlerAltiyiIzlemez) {
  yonlendirme_zinciri(5);
  const auto bes = surum_sor(zincir_ayarlari());
  ASSERT_TRUE(bes) << bes.error();
  EXPECT_EQ(bes->surum, "2");

  yonlendirme_zinciri(6);
  const auto alti = surum_sor(zincir_ayarlari());
  ASSERT_FALSE(alti);
  EXPECT_THAT(alti.error(), StartsWith("sürüm sorulamadı: "));
  EXPECT_THAT(alti.error(), HasSubstr("redirects"));
  // The seventh address is never asked for.
  EXPECT_EQ(sunucu.istenen_yollar().back(), "/y5");
}

TEST_F(Istemci, SonsuzYonlendirmeSinirdaDurur) {
  sunucu.yol("/y0", {{"yonlendir", sunucu.adres("/y0")}});
  const auto s = surum_sor(zincir_ayarlari());
  ASSERT_FALSE(s);
  EXPECT_THAT(s.error(), StartsWith("sürüm sorulamadı: "));
  EXPECT_EQ(sunucu.istenen_yollar().size(), 6u);
}

TEST_F(Istemci, DuzHttpyeYonlendirmeBaglanmadanBasarisizOlur) {
  // The http address is this very server, so a connection would show in its log.
  const std::string duz = "http://127.0.0.1:" + std::to_string(sunucu.port()) + SURUM_YOLU;
  sunucu.yol("/y0", {{"yonlendir", duz}});
  surum_yaniti(R"({"surum":"2","ccx":"c"})");
  const auto s = surum_sor(zincir_ayarlari());
  ASSERT_FALSE(s);
  EXPECT_THAT(s.error(), StartsWith("sürüm sorulamadı: "));
  EXPECT_THAT(s.error(), HasSubstr("http"));
  EXPECT_EQ(sunucu.kayit().size(), 2u);  // the first connection and its request only

  // The same redirect on a download fails the download.
  sunucu.yol(std::string(INDIRME_YOLU) + "p.ccx", {{"yonlendir", "http://127.0.0.1:1/p.ccx"}});
  const auto d = paket_indir({.surum = "1", .adres = indirme_adresi("p.ccx"), .sha256 = {}}, ayarlar());
  ASSERT_FALSE(d);
  EXPECT_THAT(d.error(), StartsWith("indirilemedi: "));
}

TEST_F(Istemci, HttpsOlmayanAdreslerReddedilir) {
  auto a = ayarlar();
  const std::string duz = "http://127.0.0.1:" + std::to_string(sunucu.port()) + SURUM_YOLU;
  a.surum_adresi = duz;
  const auto s = surum_sor(a);
  ASSERT_FALSE(s);
  EXPECT_THAT(s.error(), StartsWith("sürüm sorulamadı: "));
  EXPECT_TRUE(sunucu.kayit().empty());
}

class YabanciSunucu : public SunucuTesti {
 protected:
  YabanciSunucu() : SunucuTesti(YABANCI_KOK) {}
};

TEST_F(YabanciSunucu, BilinmeyenOtoritedenSertifikaReddedilir) {
  surum_yaniti(R"({"surum":"2","ccx":"c"})");
  auto a = ayarlar();
  const std::string bilinen = dosya_oku(BILINEN_KOK / "kok.pem");
  a.istemci.kok_sertifikalar = bilinen;
  const auto s = surum_sor(a);
  ASSERT_FALSE(s);
  EXPECT_THAT(s.error(), StartsWith("sürüm sorulamadı: SSL certificate problem"));
  EXPECT_TRUE(sunucu.istenen_yollar().empty());
}

TEST_F(Istemci, GomuluKoklerDebianDemetiVeEkDosyadir) {
  std::string beklenen;
  std::stringstream girdiler(LK_KOK_GIRDILERI);
  for (std::string dosya; std::getline(girdiler, dosya, '|');) beklenen += dosya_oku(dosya) + "\n";
  EXPECT_EQ(KOK_SERTIFIKALAR, beklenen);
  EXPECT_EQ(ayarlar().istemci.kok_sertifikalar.size(), sunucu.kok_pem().size());
  EXPECT_EQ(IstemciAyarlari{}.kok_sertifikalar.data(), KOK_SERTIFIKALAR.data());
}

TEST_F(Istemci, GomuluKoklerGenelKoklerDisindaYalnizDerlemeninEkledigineGuvenir) {
  surum_yaniti(R"({"surum":"2","ccx":"c"})");
  auto a = ayarlar();
  a.istemci.kok_sertifikalar = KOK_SERTIFIKALAR;
  const auto s = surum_sor(a);
  // This test's authority was made for this test run: no build trusts it, and neither does
  // the system's certificate folder, which the client must not consult.
  ASSERT_FALSE(s);
  EXPECT_THAT(s.error(), StartsWith("sürüm sorulamadı: SSL certificate problem"));
}

TEST(TestKokuIleDerleme, GomuluKoklerTestDerlemesininOtoritesineGuvenir) {
  const std::filesystem::path kok_klasoru = LK_TEST_KOK_KLASORU;
  if (kok_klasoru.empty()) GTEST_SKIP() << "built without the test settings (tests/e2e/test-ayarlari.cmake)";
  GeciciKlasor klasor;
  HttpsSunucu sunucu(kok_klasoru, klasor.yol());
  sunucu.yol(SURUM_YOLU, {{"govde", R"({"surum":"2","ccx":"c"})"}});
  GuncellemeAyarlari a;  // shipped client settings
  const std::string adres = "https://localhost:" + std::to_string(sunucu.port()) + SURUM_YOLU;
  a.surum_adresi = adres;
  const auto s = surum_sor(a);
  ASSERT_TRUE(s) << s.error();
}

// A server that stops talking costs the configured time and no more; these run with time-outs
// of 0.7 s (connection) and 1.5 s (whole request).
TEST_F(Istemci, KabuldenSonraSessizlikBaglantiZamanAsimidir) {
  sunucu.senaryo_yaz({{"durgun", true}});
  const auto s = surum_sor(kisa_sureli());
  ASSERT_FALSE(s);
  EXPECT_THAT(s.error(), StartsWith("sürüm sorulamadı: "));
  EXPECT_THAT(s.error(), ZAMAN_ASIMI);

  const auto d = paket_indir({.surum = "1", .adres = indirme_adresi("p.ccx"), .sha256 = {}}, kisa_sureli());
  ASSERT_FALSE(d);
  EXPECT_THAT(d.error(), StartsWith("indirilemedi: "));
  EXPECT_THAT(d.error(), ZAMAN_ASIMI);
}

TEST_F(Istemci, BasliklardanOnceSessizlikIstekZamanAsimidir) {
  sunucu.yol(SURUM_YOLU, {{"takil", "baslik"}});
  const auto s = surum_sor(kisa_sureli());
  ASSERT_FALSE(s);
  EXPECT_THAT(s.error(), StartsWith("sürüm sorulamadı: "));
  EXPECT_THAT(s.error(), ZAMAN_ASIMI);
}

TEST_F(Istemci, GovdedekiSessizlikOkumaZamanAsimidir) {
  sunucu.yol(SURUM_YOLU, {{"govde", R"({"surum":"1","ccx":"https://uzun.adres/paket.ccx"})"}, {"takil", "govde"}});
  const auto s = surum_sor(kisa_sureli());
  ASSERT_FALSE(s);
  EXPECT_THAT(s.error(), StartsWith("sürüm yanıtı bozuk: "));
  EXPECT_THAT(s.error(), ZAMAN_ASIMI);

  sunucu.yol(std::string(INDIRME_YOLU) + "p.ccx", {{"govde_boyu", 1 << 20}, {"takil", "govde"}});
  const auto d = paket_indir({.surum = "1", .adres = indirme_adresi("p.ccx"), .sha256 = {}}, kisa_sureli());
  ASSERT_FALSE(d);
  EXPECT_THAT(d.error(), StartsWith("indirme yarıda kaldı: "));
  EXPECT_THAT(d.error(), ZAMAN_ASIMI);
}

}  // namespace
}  // namespace lk::test
