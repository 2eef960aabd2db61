// The mode rules, the exact bytes of the Durum answer, and the durum command itself.
#include <gtest/gtest.h>

#include "cekirdek/uxp.hpp"
#include "komut_destegi.hpp"
#include "main/argumanlar.hpp"
#include "main/durum_yaniti.hpp"

namespace lk::test {
namespace {

TEST(Kip, ArgumanKurallari) {
  const struct {
    std::vector<std::string> argumanlar;  // after the program path
    bool bayrak;
    std::string_view beklenen;
  } durumlar[] = {
      {{}, false, "kur"},
      {{}, true, "guncelle"},
      {{"--kaldir"}, false, "kaldir"},
      {{"--kaldir", "--guncelle"}, false, "kaldir"},
      {{"--guncelle", "--kaldir"}, false, "kaldir"},
      {{"lumikarta-sarnilova://guncelle", "--kaldir"}, true, "kaldir"},
      {{"--guncelle"}, false, "guncelle"},
      {{"-psn_0_1", "--guncelle"}, false, "guncelle"},
      {{"lumikarta-sarnilova://guncelle"}, false, "guncelle"},
      {{"lumikarta-sarnilova://"}, false, "guncelle"},
      {{"lumikarta-sarnilova:"}, false, "kur"},
      {{"lumikarta-sarnilova:/guncelle"}, false, "kur"},
      {{"LUMIKARTA-SARNILOVA://guncelle"}, false, "kur"},
      {{" lumikarta-sarnilova://guncelle"}, false, "kur"},
      {{"--GUNCELLE"}, false, "kur"},
      {{"--guncelle=1"}, false, "kur"},
      {{"--guncelle "}, false, "kur"},
      {{"--KALDIR"}, true, "guncelle"},
      {{"--kaldir=1"}, false, "kur"},
      {{"--sessiz"}, false, "kur"},
  };
  for (const auto& d : durumlar) {
    std::string ad;
    // Brackets around each argument make empty strings and stray spaces visible in the trace.
    for (const auto& a : d.argumanlar) ad += "[" + a + "]";
    SCOPED_TRACE(ad + (d.bayrak ? " bayrak" : ""));
    EXPECT_EQ(kip_metni(kip_bul(d.argumanlar, d.bayrak)), d.beklenen);
  }
}

TEST(DurumYaniti, AnahtarSirasiVeBaytlar) {
  Durum d;
  d.mod = Kip::guncelle;
  d.paket = "0.8.5";
  d.kurulu = "0.8.\"4\\";
  d.photoshoplar = {{"Photoshop 2026", "/Applications/Adobe Photoshop 2026/Adobe Photoshop 2026.app"},
                    {"Photoshop ü\x01", "/a/\u00fc"}};
  d.acik = true;
  EXPECT_EQ(durum_json(d).dump(),
            R"({"mod_":"guncelle","paket":"0.8.5","kurulu":"0.8.\"4\\","photoshoplar":[)"
            R"({"ad":"Photoshop 2026","yol":"/Applications/Adobe Photoshop 2026/Adobe Photoshop 2026.app"},)"
            R"({"ad":"Photoshop ü\u0001","yol":"/a/ü"}],"acik":true,"arm":false,"platform":"mac"})");

  // The defaults are kur, an empty paket, null kurulu, an empty list and false.
  Durum bos;
  EXPECT_EQ(durum_json(bos).dump(),
            R"({"mod_":"kur","paket":"","kurulu":null,"photoshoplar":[],"acik":false,"arm":false,"platform":"mac"})");
}

using DurumKomutu = KomutTesti;

// paket is "1.0.0" because the fixture's embedded package is built from manifest_metni("1.0.0").
TEST_F(DurumKomutu, HicbirSeyYokken) {
  const auto s = komut("durum");
  ASSERT_TRUE(s.has_value()) << s.error();
  EXPECT_EQ(s->dump(),
            R"({"mod_":"kur","paket":"1.0.0","kurulu":null,"photoshoplar":[],"acik":false,"arm":false,"platform":"mac"})");
}

TEST_F(DurumKomutu, KuruluSurumPhotoshoplarVeCalisanPhotoshop) {
  // Installing first is what makes kurulu non-null.
  ASSERT_TRUE(komut("kur").has_value());
  const auto ps = photoshop_baslat();
  fs::create_directories(uygulamalar / "Adobe Photoshop CC 2019/Adobe Photoshop CC 2019.app");
  auto a = ayarlar();
  // The first element is the program path and is skipped, so `--guncelle` after it counts.
  a.argumanlar = std::vector<std::string>{"prog", "--guncelle"};
  const auto s = komut("durum", a);
  ASSERT_TRUE(s.has_value()) << s.error();
  const std::string kok = uygulamalar.string();
  // Each ad is the bundle folder name with its first word dropped. The bundle found without a
  // running process is listed first.
  EXPECT_EQ(s->dump(), R"({"mod_":"guncelle","paket":"1.0.0","kurulu":"1.0.0","photoshoplar":[)"
                       R"({"ad":"Photoshop CC 2019","yol":")" +
                           kok + R"(/Adobe Photoshop CC 2019/Adobe Photoshop CC 2019.app"},)"
                                 R"({"ad":"Photoshop 2025","yol":")" +
                           ps + R"("}],"acik":true,"arm":false,"platform":"mac"})");
}

TEST_F(DurumKomutu, ProgramYoluSayilmazBayrakOkunur) {
  auto a = ayarlar();
  // A lone `--kaldir` is taken as the program path and ignored, giving kur.
  a.argumanlar = std::vector<std::string>{"--kaldir"};
  EXPECT_EQ(komut("durum", a)->at("mod_"), "kur");
  a.argumanlar = std::vector<std::string>{"lumikarta-sarnilova://guncelle"};
  EXPECT_EQ(komut("durum", a)->at("mod_"), "kur");
  // The flag alone turns kur into guncelle; the URL in first position did not.
  bayrak = true;
  EXPECT_EQ(komut("durum", a)->at("mod_"), "guncelle");
  a.argumanlar = std::vector<std::string>{"prog", "--kaldir"};
  EXPECT_EQ(komut("durum", a)->at("mod_"), "kaldir");
}

// With argumanlar unset, the command reads the arguments stored by surec_argumanlarini_kaydet at
// each call, not once.
TEST_F(DurumKomutu, SaklananSurecArgumanlariHerCagridaOkunur) {
  auto a = ayarlar();
  a.argumanlar.reset();
  EXPECT_EQ(komut("durum", a)->at("mod_"), "kur");  // nothing kept yet
  const char* argv[] = {"prog", "--kaldir"};
  surec_argumanlarini_kaydet(2, const_cast<char**>(argv));
  EXPECT_EQ(komut("durum", a)->at("mod_"), "kaldir");
}

TEST_F(DurumKomutu, Basarisizliklar) {
  {
    // Unsetting HOME fails the command with a HOME error before anything else is read.
    const OrtamDegiskeni yok("HOME", std::nullopt);
    const auto s = komut("durum");
    ASSERT_FALSE(s.has_value());
    EXPECT_EQ(s.error(), "HOME bulunamadı");
  }
  auto a = ayarlar();
  // The manifest has an id but no version, so durum fails instead of showing an empty paket.
  const Baytlar bozuk = paket_yap(R"({"id":"com.lumikarta.sarnilova"})");
  a.gomulu = bozuk;
  const auto s = komut("durum", a);
  ASSERT_FALSE(s.has_value());
  EXPECT_EQ(s.error(), "manifest'te sürüm yok");
}

}  // namespace
}  // namespace lk::test
