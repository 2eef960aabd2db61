// Which run the arguments choose, on the real executable.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "uc_uca.hpp"

namespace lk::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct Argumanlar {
  const char* ad;
  std::vector<std::string> argumanlar;
  std::optional<std::string> argv0 = std::nullopt;
};
void PrintTo(const Argumanlar& d, std::ostream* o) { *o << d.ad; }

// ---------------------------------------------------------------------------------------
// "--sessiz" wins over "--pkg" wherever it stands, the program path included: the plugin is
// updated, and the application copy, the agent and `open` are left alone.

class IkiAnahtar : public UcUca, public ::testing::WithParamInterface<Argumanlar> {};

TEST_P(IkiAnahtar, SessizGuncellemeCalisir) {
  onceden_kur("0.9.0");
  surum_yayinla("0.10.0", eklenti_paketi("0.10.0"));

  const Cikis c = calistir(GetParam().argumanlar, GetParam().argv0);

  EXPECT_TRUE(sessiz_bitti(c));
  EXPECT_EQ(kurulu_surum(uxp()), "0.10.0");
  EXPECT_THAT(cagrilar(), IsEmpty());
  EXPECT_FALSE(fs::exists(ev() / "Applications"));
}

INSTANTIATE_TEST_SUITE_P(
    UcUca, IkiAnahtar,
    ::testing::Values(Argumanlar{"PkgOnce", {"--pkg", "--sessiz"}},
                      Argumanlar{"SessizOnce", {"--sessiz", "--pkg"}},
                      Argumanlar{"ProgramYolundaSessiz", {"--pkg"}, "--sessiz"},
                      Argumanlar{"ArayaKarisik", {"lumikarta-sarnilova://ac", "--PKG", "--pkg", "--kaldir", "--sessiz"}}),
    ParametreAdi());

// The program path counts for "--pkg" too.
TEST_F(UcUca, ProgramYolundaPkgPaketsizKurulumuSecer) {
  photoshop(/*baslat=*/true);

  const Cikis c = calistir({}, "--pkg");

  EXPECT_TRUE(sessiz_bitti(c));
  EXPECT_THAT(cagrilar(), ElementsAre(open_cagrisi()));
  EXPECT_EQ(baglanti_sayisi(), 0u);
}

// ---------------------------------------------------------------------------------------
// Only the exact switches count. Anything else starts the window, which cannot open without a
// display: the run aborts with its message on standard error, having asked no server and
// changed nothing, where a silent run would have updated the plugin or installed it.

class PencereSecilir : public UcUca, public ::testing::WithParamInterface<Argumanlar> {};

TEST_P(PencereSecilir, SessizCalismaOlmaz) {
  onceden_kur("0.9.0");
  surum_yayinla("0.10.0", eklenti_paketi("0.10.0"));
  // The toolkit may leave its own cache folder in HOME; the plugin's folder is what counts.
  const auto once = agac(uxp().yol);

  const Cikis c = calistir(GetParam().argumanlar, GetParam().argv0);

  EXPECT_FALSE(c.normal && c.durum == 0) << c;
  EXPECT_TRUE(c.hata.starts_with("LumiKarta kurulum penceresi açılamadı: cannot open display")) << c;
  EXPECT_EQ(baglanti_sayisi(), 0u);
  EXPECT_EQ(agac(uxp().yol), once);
  EXPECT_FALSE(fs::exists(ev() / "Applications"));
  EXPECT_THAT(cagrilar(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    UcUca, PencereSecilir,
    ::testing::Values(Argumanlar{"Argumansiz", {}},
                      Argumanlar{"SessizBuyukHarf", {"--SESSIZ"}},
                      Argumanlar{"SessizIlkHarfiBuyuk", {"--Sessiz"}},
                      Argumanlar{"SessizDegerli", {"--sessiz=1"}},
                      Argumanlar{"SessizTekTire", {"-sessiz"}},
                      Argumanlar{"SessizSonundaBosluk", {"--sessiz "}},
                      Argumanlar{"PkgBuyukHarf", {"--PKG"}},
                      Argumanlar{"PkgDegerli", {"--pkg=1"}},
                      Argumanlar{"PkgTekTire", {"-pkg"}},
                      Argumanlar{"IkisiDeDegerli", {"--pkg=1", "--sessiz=1"}},
                      Argumanlar{"GuncelleAnahtari", {"--guncelle"}}),
    ParametreAdi());

}  // namespace
}  // namespace lk::test
