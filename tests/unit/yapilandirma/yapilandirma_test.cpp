// The installer's build-time configuration, its permission table and its context.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "yapilandirma/ayarlar.hpp"
#include "yapilandirma/baglam.hpp"
#include "yapilandirma/izinler.hpp"

namespace lk::test {
// Declared here so the context test can compare the page pointer it keeps with this object's
// address.
extern const cerceve::GomuluSayfa TEST_SAYFASI;
}

namespace {

using namespace lk;

TEST(UygulamaAyarlari, UygulamaninKendiDegerleri) {
  // These are fixed at build time, so the test pins exact values.
  const auto a = uygulama_ayarlari();
  EXPECT_EQ(a.urun_adi, "LumiKarta Sarnilova");
  EXPECT_EQ(a.surum, "1.0.0");
  EXPECT_EQ(a.kimlik, "com.lumikarta.sarnilova.kurulum");
  EXPECT_EQ(a.icerik_politikasi,
            "default-src 'self'; img-src 'self' data:; font-src 'self'; style-src 'self' 'unsafe-inline'; "
            "script-src 'self'");
  EXPECT_EQ(a.yetkiler, std::vector<std::string>{"default"});
  EXPECT_EQ(a.sayfa_klasoru, "arayuz");
  EXPECT_EQ(a.simgeler, (std::vector<std::filesystem::path>{"icons/32x32.png", "icons/128x128.png",
                                                             "icons/128x128@2x.png", "icons/icon.icns",
                                                             "icons/icon.ico"}));
  // Exactly one window is configured.
  ASSERT_EQ(a.pencereler.size(), 1u);
}

TEST(PencereAyarlari, AnaPencereKucukSabitCercevesizSaydamGerisiVarsayilan) {
  const auto p = uygulama_ayarlari().pencereler.at(0);
  EXPECT_EQ(p.label, "main");
  EXPECT_EQ(p.url, "index.html");
  EXPECT_EQ(p.title, "LumiKarta Sarni");
  EXPECT_EQ(p.width, 560.0);
  EXPECT_EQ(p.height, 360.0);
  EXPECT_TRUE(p.center);
  EXPECT_FALSE(p.resizable);
  EXPECT_FALSE(p.maximizable);
  EXPECT_TRUE(p.transparent);
  EXPECT_FALSE(p.decorations);
  // Everything else is what the framework gives any new window.
  cerceve::PencereAyarlari varsayilan;
  varsayilan.label = p.label;
  varsayilan.url = p.url;
  varsayilan.title = p.title;
  const auto ayni = [](cerceve::PencereAyarlari x) {
    return std::tuple(x.create, x.visible, x.focus, x.minimizable, x.closable, x.shadow, x.fullscreen,
                      x.maximized, x.always_on_top, x.always_on_bottom);
  };
  EXPECT_EQ(ayni(p), ayni(varsayilan));
  // Each value the app sets must really differ from the default, so a change in the defaults that
  // made a setting redundant would fail here.
  EXPECT_NE(varsayilan.width, p.width);
  EXPECT_NE(varsayilan.height, p.height);
  EXPECT_NE(varsayilan.center, p.center);
  EXPECT_NE(varsayilan.resizable, p.resizable);
  EXPECT_NE(varsayilan.maximizable, p.maximizable);
  EXPECT_NE(varsayilan.transparent, p.transparent);
  EXPECT_NE(varsayilan.decorations, p.decorations);
}

TEST(PencereSimgesi, OpakTuruncuKirmiziKare) {
  const auto s = pencere_simgesi();
  EXPECT_EQ(s.genislik, 32u);
  EXPECT_EQ(s.yukseklik, 32u);
  // 32 × 32 pixels × 4 bytes of RGBA gives 4096.
  ASSERT_EQ(s.rgba.size(), 4096u);
  for (std::size_t i = 0; i < s.rgba.size(); i += 4) {
    // Every pixel carries the same four bytes, alpha 255; ASSERT stops at the first bad pixel, and
    // i / 4 is its index.
    ASSERT_EQ((std::array{s.rgba[i], s.rgba[i + 1], s.rgba[i + 2], s.rgba[i + 3]}),
              (std::array<std::uint8_t, 4>{232, 115, 74, 255}))
        << "piksel " << i / 4;
  }
}

TEST(SayfaIzinleri, TesiseGoreDoksanAltiIslemHepsiAnaPencereVeYerelIcin) {
  std::map<std::string, int> sayilar;
  std::set<std::pair<std::string_view, std::string_view>> tekil;
  for (const auto& g : SAYFA_IZINLERI) {
    ++sayilar[std::string(g.tesis)];
    // Rejects a repeated facility and action pair, so the 96 rows are 96 distinct permissions.
    EXPECT_TRUE(tekil.emplace(g.tesis, g.islem).second) << g.tesis << "|" << g.islem;
    EXPECT_FALSE(g.islem.empty());
    EXPECT_EQ(g.pencere, "main");
    EXPECT_EQ(g.icerik, cerceve::Icerik::Yerel);
  }
  // The counts sum to 8+4+5+22+8+1+12+4+32 = 96, the size of the allowed table below.
  EXPECT_EQ(sayilar, (std::map<std::string, int>{{"app", 8}, {"event", 4}, {"image", 5}, {"menu", 22},
                                                 {"path", 8}, {"resources", 1}, {"tray", 12}, {"webview", 4},
                                                 {"window", 32}}));
  EXPECT_TRUE(sayfa_izin_tablosu().reddedilen.empty());
  EXPECT_EQ(sayfa_izin_tablosu().izinli.size(), 96u);
}

TEST(SayfaIzinleri, SayfaninIslemleriGecerPencereEylemleriGecmez) {
  const auto tablo = sayfa_izin_tablosu();
  // Allowed calls pass only for local content in the "main" window; a non-local caller or another
  // window is refused.
  const cerceve::Cagiran yerel{true, "main"};
  for (auto [t, i] : {std::pair{"window", "close"}, {"window", "minimize"}, {"window", "set_focus"},
                      {"window", "start_dragging"}, {"window", "internal_toggle_maximize"}, {"event", "listen"},
                      {"event", "unlisten"}, {"event", "emit"}, {"tray", "new"}}) {
    EXPECT_TRUE(cerceve::izin_denetle(tablo, t, i, yerel)) << t << "|" << i;
    EXPECT_FALSE(cerceve::izin_denetle(tablo, t, i, {false, "main"})) << t << "|" << i;
    EXPECT_FALSE(cerceve::izin_denetle(tablo, t, i, {true, "baska"})) << t << "|" << i;
  }
  for (auto [t, i] : {std::pair{"window", "maximize"}, {"window", "set_size"}, {"window", "hide"},
                      {"window", "toggle_maximize"}, {"window", "center"}, {"window", "set_title"},
                      {"webview", "print"}, {"webview", "set_webview_zoom"}, {"app", "exit"}, {"app", "hide"},
                      {"app", "default_window_icon"}, {"durum", ""}, {"yok", "x"}}) {
    // Actions outside the table, including an unknown facility and an empty action, fail with the
    // text "plugin:facility|action not allowed".
    EXPECT_EQ(cerceve::izin_denetle(tablo, t, i, yerel).error(),
              "plugin:" + std::string(t) + "|" + i + " not allowed");
  }
}

TEST(BaglamUret, VerilenSayfaninCevresindeHerSeyiKurar) {
  auto b = baglam_uret(test::TEST_SAYFASI);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->ayarlar.kimlik, "com.lumikarta.sarnilova.kurulum");
  EXPECT_EQ(b->paket.ad, "LumiKarta Sarnilova");
  EXPECT_EQ(b->paket.surum, (cerceve::AnlamsalSurum{1, 0, 0, "", ""}));
  EXPECT_EQ(b->paket.aciklama, "LumiKarta Sarnilova \xe2\x80\x94 Photoshop eklentisi kurulumu");
  EXPECT_EQ(b->paket.program_adi, "lumikarta-sarnilova-kurulum");
  EXPECT_EQ(b->pencere_simgesi.rgba, pencere_simgesi().rgba);
  // The context keeps the address of the page it was given, not a copy.
  EXPECT_EQ(b->sayfa, &test::TEST_SAYFASI);
  EXPECT_EQ(b->kopru_betigi, cerceve::kopru_betigi());
  EXPECT_NE(b->kopru_betigi.find("__CERCEVE__"), std::string_view::npos);
  // The allowed list views the static SAYFA_IZINLERI storage itself.
  EXPECT_EQ(b->izinler.izinli.data(), SAYFA_IZINLERI.data());
}

}  // namespace
