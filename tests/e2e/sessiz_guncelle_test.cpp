// The login agent's run, "--sessiz", on the real executable.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "uc_uca.hpp"

namespace lk::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// ---------------------------------------------------------------------------------------
// Nothing installed (a silent run never makes a first installation), or Photoshop running:
// the run ends before any connection to the server, although it offers a newer version.

struct IstektenOnce {
  const char* ad;
  std::function<void(UcUca&)> hazirla;
};
void PrintTo(const IstektenOnce& d, std::ostream* o) { *o << d.ad; }

class SessizIstektenOnceBiter : public UcUca, public ::testing::WithParamInterface<IstektenOnce> {};

TEST_P(SessizIstektenOnceBiter, SunucuyaGidilmezHicbirSeyDegismez) {
  GetParam().hazirla(*this);
  surum_yayinla("0.10.0", eklenti_paketi("0.10.0"));
  const auto once = agac(ev());

  const Cikis c = calistir({"--sessiz"});

  EXPECT_TRUE(sessiz_bitti(c));
  EXPECT_EQ(baglanti_sayisi(), 0u);
  EXPECT_EQ(agac(ev()), once);
  EXPECT_THAT(cagrilar(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    UcUca, SessizIstektenOnceBiter,
    ::testing::Values(
        IstektenOnce{"BosEv", [](UcUca&) {}},
        // PS.json names a version whose folder lost its manifest.json.
        IstektenOnce{"ManifestiOlmayanSurum",
                     [](UcUca& f) {
                       f.onceden_kur("0.9.0");
                       fs::remove(eklenti_klasoru(f.uxp(), "0.9.0") / "manifest.json");
                     }},
        IstektenOnce{"BozukPsJson", [](UcUca& f) { dosya_yaz(ps_json_yolu(f.uxp()), "{\"plugins\":["); }},
        IstektenOnce{"PhotoshopAcik",
                     [](UcUca& f) {
                       f.onceden_kur("0.9.0");
                       f.photoshop(/*baslat=*/true);
                       ASSERT_TRUE(f.photoshop_calisiyor());
                     }}),
    ParametreAdi());

// ---------------------------------------------------------------------------------------
// The server has nothing newer, or no usable answer: only the version is asked for.

struct YeniOlmayanSurum {
  const char* ad;
  nlohmann::json yanit;
};
void PrintTo(const YeniOlmayanSurum& d, std::ostream* o) { *o << d.ad; }

class SessizYeniSurumYok : public UcUca, public ::testing::WithParamInterface<YeniOlmayanSurum> {};

TEST_P(SessizYeniSurumYok, HicbirSeyIndirilmez) {
  onceden_kur("0.9.0");
  // A package is there to be fetched, so a wrong comparison would show as a download.
  paket_koy("sarnilova.ccx", eklenti_paketi("0.9.0"));
  surum_yaniti(GetParam().yanit);
  const auto once = agac(ev());

  const Cikis c = calistir({"--sessiz"});

  EXPECT_TRUE(sessiz_bitti(c));
  EXPECT_THAT(istenenler(), ElementsAre(std::string(SURUM_YOLU)));
  EXPECT_EQ(agac(ev()), once);
  EXPECT_THAT(cagrilar(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    UcUca, SessizYeniSurumYok,
    ::testing::Values(
        YeniOlmayanSurum{"Esit", {{"surum", "0.9.0"}, {"ccx", UcUca::indirme_adresi("sarnilova.ccx")}}},
        // A missing part counts 0: "0.9" is the installed "0.9.0".
        YeniOlmayanSurum{"EksikParcaliEsit", {{"surum", "0.9"}, {"ccx", UcUca::indirme_adresi("sarnilova.ccx")}}},
        YeniOlmayanSurum{"Eski", {{"surum", "0.8.10"}, {"ccx", UcUca::indirme_adresi("sarnilova.ccx")}}},
        YeniOlmayanSurum{"BozukYanit", "{\"surum\":"},
        YeniOlmayanSurum{"AdresYok", {{"surum", "0.10.0"}}}),
    ParametreAdi());

// ---------------------------------------------------------------------------------------

TEST_F(UcUca, SessizYeniSurumuKurar) {
  onceden_kur("0.9.0");
  // Another plugin's entry lives in the same registry and must survive the rewrite.
  auto belge = ps_json_oku(ps_json_yolu(uxp()));
  ASSERT_TRUE(belge.has_value());
  (*belge)["plugins"].push_back({{"pluginId", "com.baska.eklenti"}, {"versionString", "3.1.0"}});
  dosya_yaz(ps_json_yolu(uxp()), ps_json_metni(*belge));
  const std::string eski_ps_json = dosya_oku(ps_json_yolu(uxp()));
  // Newer part by part as numbers, though not as text.
  const std::string paket_yolu = surum_yayinla("0.10.0", eklenti_paketi("0.10.0"));

  const Cikis c = calistir({"--sessiz"});

  EXPECT_TRUE(sessiz_bitti(c));
  EXPECT_THAT(istenenler(), ElementsAre(std::string(SURUM_YOLU), paket_yolu));
  EXPECT_EQ(kurulu_surum(uxp()), "0.10.0");
  EXPECT_FALSE(fs::exists(eklenti_klasoru(uxp(), "0.9.0")));
  const fs::path yeni = eklenti_klasoru(uxp(), "0.10.0");
  EXPECT_EQ(dosya_oku(yeni / "index.html"), "<p>0.10.0</p>");
  EXPECT_EQ(dosya_oku(yeni / "simgeler/a.txt"), "0.10.0");
  EXPECT_EQ(dosya_oku(yeni / ISARET_DOSYASI), ISARET_ICERIGI);
  // PS.json was rewritten after a backup of what it held.
  EXPECT_EQ(dosya_oku(ps_json_yolu(uxp()).concat(".lumikarta-yedek")), eski_ps_json);
  const auto sonra = ps_json_oku(ps_json_yolu(uxp()));
  ASSERT_TRUE(sonra.has_value());
  EXPECT_NE(sonra->dump().find("com.baska.eklenti"), std::string::npos);
  // The application copy, its agent and Launch Services are left alone.
  EXPECT_THAT(cagrilar(), IsEmpty());
  EXPECT_FALSE(fs::exists(ev() / "Applications"));
  EXPECT_FALSE(fs::exists(ev() / "Library" / "LaunchAgents"));
}

// ---------------------------------------------------------------------------------------
// A newer version whose download does not pass its checks changes nothing; neither does
// one that passes them but cannot be installed.

struct BozukIndirme {
  const char* ad;
  std::function<void(UcUca&)> yayinla;
  bool indirilir;  // whether the package is asked for at all
};
void PrintTo(const BozukIndirme& d, std::ostream* o) { *o << d.ad; }

class SessizIndirmeGecmez : public UcUca, public ::testing::WithParamInterface<BozukIndirme> {};

TEST_P(SessizIndirmeGecmez, HicbirSeyDegismez) {
  onceden_kur("0.9.0");
  GetParam().yayinla(*this);
  const auto once = agac(ev());

  const Cikis c = calistir({"--sessiz"});

  EXPECT_TRUE(sessiz_bitti(c));
  const auto yollar = istenenler();
  ASSERT_FALSE(yollar.empty());
  EXPECT_EQ(yollar.front(), SURUM_YOLU);
  EXPECT_EQ(yollar.size(), GetParam().indirilir ? 2u : 1u);
  EXPECT_EQ(agac(ev()), once);
  EXPECT_EQ(kurulu_surum(uxp()), "0.9.0");
  EXPECT_THAT(cagrilar(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    UcUca, SessizIndirmeGecmez,
    ::testing::Values(
        BozukIndirme{"OzetTutmuyor",
                     [](UcUca& f) {
                       f.paket_koy("s.ccx", eklenti_paketi("0.10.0"));
                       f.surum_yaniti({{"surum", "0.10.0"},
                                       {"ccx", UcUca::indirme_adresi("s.ccx")},
                                       {"ccxSha256", std::string(64, '0')}});
                     },
                     true},
        BozukIndirme{"ManifestSurumuFarkli",
                     [](UcUca& f) { f.surum_yayinla("0.10.0", eklenti_paketi("0.10.0", "0.9.5")); }, true},
        BozukIndirme{"PaketBulunamadi",
                     [](UcUca& f) {
                       f.surum_yaniti({{"surum", "0.10.0"}, {"ccx", UcUca::indirme_adresi("yok.ccx")}});
                     },
                     true},
        BozukIndirme{"IzinsizAdres",
                     [](UcUca& f) {
                       f.paket_koy("s.ccx", eklenti_paketi("0.10.0"));
                       f.surum_yaniti({{"surum", "0.10.0"},
                                       {"ccx", std::string(LK_SITE_ADRESI) + "baska-yer/s.ccx"}});
                     },
                     false}),
    ParametreAdi());

// ---------------------------------------------------------------------------------------
// Every check passes and the installation itself refuses the package: the run still ends
// silently, leaving what the installation leaves (the installed version and PS.json as they
// were).

TEST_F(UcUca, SessizKurulumBasarisizsaYineSessizBiter) {
  onceden_kur("0.9.0");
  const std::string eski_ps_json = dosya_oku(ps_json_yolu(uxp()));
  const auto eski_klasor = agac(eklenti_klasoru(uxp(), "0.9.0"));
  surum_yayinla("0.10.0", paket_yap(manifest_metni("0.10.0"), {{"../disari.txt", "x"}}));

  const Cikis c = calistir({"--sessiz"});

  EXPECT_TRUE(sessiz_bitti(c));
  EXPECT_EQ(dosya_oku(ps_json_yolu(uxp())), eski_ps_json);
  EXPECT_EQ(kurulu_surum(uxp()), "0.9.0");
  EXPECT_EQ(agac(eklenti_klasoru(uxp(), "0.9.0")), eski_klasor);
  EXPECT_EQ(agac(harici_klasoru(uxp())).size(), eski_klasor.size() + 1) << "only the installed version's folder";
  EXPECT_FALSE(fs::exists(fs::path(ps_json_yolu(uxp())).concat(".lumikarta-yedek")));
  EXPECT_FALSE(fs::exists(eklenti_klasoru(uxp(), "0.10.0")));
  EXPECT_FALSE(fs::exists(kok() / "disari.txt"));
  EXPECT_FALSE(fs::exists(ev() / "Library/Application Support/Adobe/UXP/Plugins/disari.txt"));
  EXPECT_THAT(cagrilar(), IsEmpty());
}

// ---------------------------------------------------------------------------------------

TEST_F(UcUca, SessizIndirmeSirasindaPhotoshopAcilirsaKurmaz) {
  onceden_kur("0.9.0");
  // The server starts the stand-in Photoshop when the package is asked for, and answers only
  // once it runs.
  const fs::path ps = photoshop(/*baslat=*/false);
  const std::string paket_yolu =
      surum_yayinla("0.10.0", eklenti_paketi("0.10.0"), {{"komut", {ps.string(), "infinity"}}});
  const auto once = agac(ev());

  const Cikis c = calistir({"--sessiz"});

  EXPECT_TRUE(sessiz_bitti(c));
  EXPECT_THAT(istenenler(), ElementsAre(std::string(SURUM_YOLU), paket_yolu));
  EXPECT_TRUE(photoshop_calisiyor());
  EXPECT_EQ(agac(ev()), once);
  EXPECT_THAT(cagrilar(), IsEmpty());
}

}  // namespace
}  // namespace lk::test
