// The windowless installation, "--pkg", on the real executable.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "cekirdek/surum.hpp"
#include "paket/gomulu_paket.hpp"
#include "sistem/gorev_plisti.hpp"
#include "uc_uca.hpp"

namespace lk::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// ---------------------------------------------------------------------------------------
// Everything succeeds: the plugin, the application copy in HOME's Applications, the agent's
// property list and its reload; nothing is opened.

struct BasariDurumu {
  const char* ad;
  bool sunucuda_yeni_surum;  // otherwise the endpoint answers 404 and the built-in package is used
};
void PrintTo(const BasariDurumu& d, std::ostream* o) { *o << d.ad; }

class PkgBasarili : public UcUca, public ::testing::WithParamInterface<BasariDurumu> {};

TEST_P(PkgBasarili, EklentiUygulamaVeGorevKurulur) {
  std::string beklenen;
  std::vector<std::string> beklenen_istekler = {std::string(SURUM_YOLU)};
  if (GetParam().sunucuda_yeni_surum) {
    beklenen = "0.10.0";
    beklenen_istekler.push_back(surum_yayinla(beklenen, eklenti_paketi(beklenen)));
  } else {
    const auto gomulu = paket_surumu(GOMULU_PAKET);
    ASSERT_TRUE(gomulu.has_value()) << gomulu.error();
    beklenen = *gomulu;
  }

  const Cikis c = calistir({"--pkg"});

  EXPECT_TRUE(sessiz_bitti(c));
  EXPECT_EQ(istenenler(), beklenen_istekler);
  EXPECT_EQ(kurulu_surum(uxp()), beklenen);
  EXPECT_EQ(dosya_oku(eklenti_klasoru(uxp(), beklenen) / ISARET_DOSYASI), ISARET_ICERIGI);

  // The whole running bundle, the executable included, now lies in HOME's Applications.
  EXPECT_EQ(agac(kurulu_kopya()), agac(paket()));
  EXPECT_FALSE(fs::exists(fs::path(kurulu_kopya()).concat(".yeni")));

  // The agent starts the installed copy, not the one that ran.
  const fs::path kurulu_program = kurulu_kopya() / "Contents" / "MacOS" / PROGRAM_ADI;
  const std::string liste = dosya_oku(gorev_listesi());
  EXPECT_EQ(liste, gorev_plisti(kurulu_program).value());
  EXPECT_NE(liste.find("<string>" + kurulu_program.string() + "</string><string>--sessiz</string>"),
            std::string::npos)
      << liste;

  EXPECT_THAT(cagrilar(),
              ElementsAre("ditto\t" + paket().string() + "\t" + kurulu_kopya().string() + ".yeni",
                          "launchctl\tbootout\tgui/501/com.lumikarta.sarnilova.guncelle",
                          "launchctl\tbootstrap\tgui/501\t" + gorev_listesi().string()));
}

INSTANTIATE_TEST_SUITE_P(UcUca, PkgBasarili,
                         ::testing::Values(BasariDurumu{"SunucununYeniSurumu", true},
                                           BasariDurumu{"SunucuYokkenGomuluPaket", false}),
                         ParametreAdi());

// ---------------------------------------------------------------------------------------
// Photoshop running, or a step that fails: the bundle is handed to `open`, so that the window
// takes over; whatever was installed before the failure stays.

struct DevirDurumu {
  const char* ad;
  std::function<void(UcUca&)> hazirla;
  std::function<void(UcUca&, const std::map<std::string, std::string>& once)> denetle;
};
void PrintTo(const DevirDurumu& d, std::ostream* o) { *o << d.ad; }

class PkgDevreder : public UcUca, public ::testing::WithParamInterface<DevirDurumu> {};

TEST_P(PkgDevreder, UygulamaPaketiAcilir) {
  GetParam().hazirla(*this);
  const auto once = agac(ev());

  const Cikis c = calistir({"--pkg"});

  EXPECT_TRUE(sessiz_bitti(c));
  const auto satirlar = cagrilar();
  ASSERT_FALSE(satirlar.empty());
  EXPECT_EQ(satirlar.back(), open_cagrisi());
  GetParam().denetle(*this, once);
}

INSTANTIATE_TEST_SUITE_P(
    UcUca, PkgDevreder,
    ::testing::Values(
        DevirDurumu{"PhotoshopAcik",
                    [](UcUca& f) {
                      f.surum_yayinla("0.10.0", eklenti_paketi("0.10.0"));
                      f.photoshop(/*baslat=*/true);
                    },
                    [](UcUca& f, const auto& once) {
                      // Nothing fetched, nothing installed.
                      EXPECT_EQ(f.baglanti_sayisi(), 0u);
                      EXPECT_THAT(f.cagrilar(), ElementsAre(f.open_cagrisi()));
                      EXPECT_EQ(agac(f.ev()), once);
                    }},
        DevirDurumu{"EvYok",
                    [](UcUca& f) { f.ortam_.erase("HOME"); },
                    [](UcUca& f, const auto& once) {
                      EXPECT_THAT(f.cagrilar(), ElementsAre(f.open_cagrisi()));
                      EXPECT_EQ(agac(f.ev()), once);
                    }},
        DevirDurumu{"EklentiKurulamaz",
                    [](UcUca& f) { dosya_yaz(ps_json_yolu(f.uxp()), "{\"plugins\":["); },
                    [](UcUca& f, const auto&) {
                      // A registry it cannot read is left as it is; the new version's folder
                      // is removed again.
                      EXPECT_THAT(f.cagrilar(), ElementsAre(f.open_cagrisi()));
                      EXPECT_EQ(dosya_oku(ps_json_yolu(f.uxp())), "{\"plugins\":[");
                      EXPECT_THAT(surum_klasorleri(f.uxp()), IsEmpty());
                      EXPECT_FALSE(fs::exists(f.ev() / "Applications"));
                    }},
        DevirDurumu{"UygulamaKurulamaz",
                    [](UcUca& f) {
                      f.surum_yayinla("0.10.0", eklenti_paketi("0.10.0"));
                      f.ortam_["LK_TAKLIT_DITTO_CIKIS"] = "1";  // copies, then fails
                    },
                    [](UcUca& f, const auto&) {
                      EXPECT_THAT(f.cagrilar(),
                                  ElementsAre("ditto\t" + f.paket().string() + "\t" + f.kurulu_kopya().string() + ".yeni",
                                              f.open_cagrisi()));
                      // The plugin stays installed; no copy, no agent.
                      EXPECT_EQ(kurulu_surum(f.uxp()), "0.10.0");
                      EXPECT_FALSE(fs::exists(f.kurulu_kopya()));
                      EXPECT_FALSE(fs::exists(fs::path(f.kurulu_kopya()).concat(".yeni")));
                      EXPECT_FALSE(fs::exists(f.gorev_listesi()));
                    }}),
    ParametreAdi());

}  // namespace
}  // namespace lk::test
