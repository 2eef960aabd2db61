// The menu model: items from the page's options, the lists they live in, accelerators, and
// the channels the page hears activations on.
#include <gtest/gtest.h>

#include "cerceve/kanal.hpp"
#include "cerceve/menu.hpp"

namespace {

using namespace lk::cerceve;
using nlohmann::json;
using Oge = std::shared_ptr<MenuOgesi>;

// Fixture whose resource table and id counter are shared by every item one test creates, so
// automatic ids keep counting across calls; the context also supplies the app name "Uyg", version
// "1.2.3" and window "main" that later expectations read back.
struct MenuModeli : ::testing::Test {
  KaynakTablosu tablo;
  KimlikSayaci sayac;
  MenuBaglami b{tablo, sayac, "Uyg", "1.2.3", "main"};

  // Creates an item through menu_yeni; on failure the EXPECT marks the test failed with the error
  // text and nullptr is returned instead of aborting the test.
  Oge yeni(OgeTuru tur, const json& secenekler) {
    auto o = menu_yeni(tur, secenekler, b);
    EXPECT_TRUE(o) << o.error();
    return o ? *o : nullptr;
  }
  // Returns the ids of a container's direct items in list order, so order checks compare one
  // vector.
  std::vector<std::string> kimlikler(const MenuOgesi& kap) {
    std::vector<std::string> k;
    for (const auto& o : kap.ogeler) k.push_back(o->kimlik);
    return k;
  }
};

TEST_F(MenuModeli, OgelerSecenekleriniVeTurlerininVarsayilanlariniAlir) {
  // The "__CHANNEL__:4" handler is parsed to channel 4, and the channel's window is taken from the
  // context's window name.
  auto o = yeni(OgeTuru::MenuItem, {{"id", "kaydet"}, {"text", "&Kaydet"}, {"enabled", false},
                                    {"accelerator", "CmdOrCtrl+S"}, {"handler", "__CHANNEL__:4"}});
  EXPECT_EQ(o->kimlik, "kaydet");
  EXPECT_EQ(o->metin, "&Kaydet");
  EXPECT_FALSE(o->etkin);
  EXPECT_EQ(o->kisayol, "CmdOrCtrl+S");
  EXPECT_EQ(o->kanal, 4u);
  EXPECT_EQ(o->kanal_penceresi, "main");

  // Made without an id, items are numbered; null is the same as leaving an option out.
  auto c = yeni(OgeTuru::Check, {{"text", "Göster"}, {"enabled", nullptr}});
  // The first item was given an id and so used no number: this one, the first without an id, gets
  // "1" from a fresh counter.
  EXPECT_EQ(c->kimlik, "1");
  EXPECT_TRUE(c->etkin);
  EXPECT_FALSE(c->isaretli);
  // nullptr options are accepted as no options, and the counter moves on to "2".
  EXPECT_EQ(yeni(OgeTuru::Menu, nullptr)->kimlik, "2");

  // An icon item without an icon shows the user image; a named macOS image is kept by name.
  EXPECT_EQ(yeni(OgeTuru::Icon, {{"text", "a"}})->yerel_simge, "User");
  EXPECT_EQ(yeni(OgeTuru::Icon, {{"text", "a"}, {"icon", "Folder"}})->yerel_simge, "Folder");
  // Pixels are an image; a submenu takes an icon too, a menu has no accelerator.
  auto s = yeni(OgeTuru::Submenu, {{"text", "a"}, {"icon", {{"rgba", {1, 2, 3, 4}}, {"width", 1}, {"height", 1}}}});
  // Stops here so a missing icon is not dereferenced below.
  ASSERT_TRUE(s->simge);
  EXPECT_EQ(s->simge->rgba, (std::vector<std::uint8_t>{1, 2, 3, 4}));
  // The accelerator option is dropped rather than rejected for a submenu: creation succeeds and
  // kisayol stays empty.
  EXPECT_FALSE(yeni(OgeTuru::Submenu, {{"text", "a"}, {"accelerator", "Ctrl+A"}})->kisayol);
}

TEST_F(MenuModeli, HazirOgelerEylemleriniAnarVeMetniniAlir) {
  // A predefined item takes its action from "item" and its label from the action, with "&" marking
  // the access key.
  auto kopyala = yeni(OgeTuru::Predefined, {{"item", "Copy"}, {"id", "yok sayılır"}});
  EXPECT_EQ(kopyala->hazir, HazirOge::Copy);
  EXPECT_EQ(kopyala->metin, "&Copy");
  // The id option is not used as this item's id.
  EXPECT_NE(kopyala->kimlik, "yok sayılır");
  // A text option overrides the action's default label.
  EXPECT_EQ(yeni(OgeTuru::Predefined, {{"item", "Quit"}, {"text", "Çık"}})->metin, "Çık");

  // About takes an object with the dialog's fields, and its label is "&About " followed by the
  // given name.
  auto hakkinda = yeni(OgeTuru::Predefined, {{"item", {{"About", {{"name", "Ad"}, {"authors", {"x", "y"}}}}}}});
  EXPECT_EQ(hakkinda->hazir, HazirOge::About);
  EXPECT_EQ(hakkinda->metin, "&About Ad");
  ASSERT_TRUE(hakkinda->hakkinda);
  EXPECT_EQ(hakkinda->hakkinda->yazarlar, (std::vector<std::string>{"x", "y"}));
  // With null About fields, the label falls back to the context's app name.
  EXPECT_EQ(yeni(OgeTuru::Predefined, {{"item", {{"About", nullptr}}}})->metin, "&About Uyg");

  // A missing "item" field names the field in the error; an unknown action quotes the given value.
  EXPECT_EQ(menu_yeni(OgeTuru::Predefined, json::object(), b).error(), "missing field `item`");
  EXPECT_EQ(menu_yeni(OgeTuru::Predefined, {{"item", "Kopya"}}, b).error(),
            "unknown predefined menu item: \"Kopya\"");
  EXPECT_FALSE(hazir_gosterilir(HazirOge::Services));
  EXPECT_TRUE(hazir_gosterilir(HazirOge::Quit));
}

TEST_F(MenuModeli, OkunamayanSeceneklerAdlandirilir) {
  const std::pair<json, const char*> durumlar[] = {
      {{{"text", 1}}, "invalid type for `text`: expected a string"},
      {{{"enabled", "evet"}}, "invalid type for `enabled`: expected a boolean"},
      {{{"accelerator", "Ctrl+Yok"}}, "invalid accelerator: Ctrl+Yok"},
      {{{"handler", "kanal"}}, "invalid channel: \"kanal\""},
      {json::array(), "invalid menu item options: expected an object"},
  };
  // Each wrong option fails creation with a message naming that option; a top-level array is
  // rejected as a whole.
  for (const auto& [secenek, hata] : durumlar) EXPECT_EQ(menu_yeni(OgeTuru::MenuItem, secenek, b).error(), hata);
}

// menu_ogesi_oku reads one list entry: either a [handle, kind name] pair naming an item held in
// the table, or an object whose fields decide the kind of a new item.
TEST_F(MenuModeli, ListeGirdisiTutulanOgeyiAnarYaAlanlariylaYenisiniTanimlar) {
  auto var_olan = yeni(OgeTuru::MenuItem, {{"text", "eski"}});
  const auto no = tablo.ekle(var_olan);
  // The rows show the precedence: "item" makes a predefined item even with text and checked;
  // otherwise "checked" makes a check item even with icon and items; then "icon" an icon item;
  // then "items" a submenu; text alone a plain item.
  const std::pair<json, OgeTuru> durumlar[] = {
      {{{"item", "Separator"}, {"text", "x"}, {"checked", true}}, OgeTuru::Predefined},
      {{{"text", "x"}, {"checked", false}, {"icon", "Add"}, {"items", json::array()}}, OgeTuru::Check},
      {{{"text", "x"}, {"icon", "Add"}, {"items", json::array()}}, OgeTuru::Icon},
      {{{"text", "x"}, {"items", json::array()}}, OgeTuru::Submenu},
      {{{"text", "x"}}, OgeTuru::MenuItem},
  };
  for (const auto& [yuk, tur] : durumlar) {
    auto o = menu_ogesi_oku(yuk, b);
    ASSERT_TRUE(o) << yuk << ": " << o.error();
    EXPECT_EQ((*o)->tur, tur) << yuk;
  }
  // A reference gives back the very item held in the table, the same shared pointer.
  EXPECT_EQ(*menu_ogesi_oku(json::array({no, "MenuItem"}), b), var_olan);
  // The kind must be the held item's own.
  EXPECT_EQ(menu_ogesi_oku(json::array({no, "Check"}), b).error(), kaynak_yok_hatasi(no));
  // An unknown kind name reports the whole reference serialised, here handle 1 with "Yok".
  EXPECT_EQ(menu_ogesi_oku(json::array({no, "Yok"}), b).error(), "invalid menu item reference: [1,\"Yok\"]");
  // Errors in an object entry are prefixed with "invalid menu item: ".
  EXPECT_EQ(menu_ogesi_oku({{"id", "x"}}, b).error(), "invalid menu item: missing field `text`");

  // Nested lists make the whole tree in one go.
  auto m = yeni(OgeTuru::Menu, {{"items", {{{"text", "Dosya"}, {"items", {{{"text", "Aç"}, {"id", "ac"}}}}},
                                           json::array({no, "MenuItem"})}}});
  // The first entry is a submenu built from nested fields; the second is the held item taken by
  // reference.
  ASSERT_EQ(m->ogeler.size(), 2u);
  EXPECT_EQ(m->ogeler[0]->ogeler[0]->kimlik, "ac");
  EXPECT_EQ(m->ogeler[1], var_olan);
}

// Insertion shifts later items: a at 0, alt at 1, then b at 1 pushes alt to 2. A position equal to
// the count appends, as alt did into a one-item list.
TEST_F(MenuModeli, ListelerSirayiKorurDonguyuMenuyuVeSonuAsanKonumuReddeder) {
  auto m = yeni(OgeTuru::Menu, nullptr);
  auto a = yeni(OgeTuru::MenuItem, {{"id", "a"}, {"text", "a"}});
  auto b2 = yeni(OgeTuru::MenuItem, {{"id", "b"}, {"text", "b"}});
  auto alt = yeni(OgeTuru::Submenu, {{"id", "alt"}, {"text", "alt"}});
  ASSERT_TRUE(menu_ekle(*m, a, 0));
  ASSERT_TRUE(menu_ekle(*m, alt, 1));
  ASSERT_TRUE(menu_ekle(*m, b2, 1));
  EXPECT_EQ(kimlikler(*m), (std::vector<std::string>{"a", "b", "alt"}));
  // With 3 items, 4 is past the end and is refused.
  EXPECT_EQ(menu_ekle(*m, a, 4).error(), "position 4 is out of range for 3 items");

  auto ic = yeni(OgeTuru::Submenu, {{"text", "iç"}});
  ASSERT_TRUE(menu_ekle(*alt, ic, 0));
  // The cycle check follows nested submenus: alt already holds ic, so alt cannot go into ic, nor
  // into itself.
  EXPECT_EQ(menu_ekle(*ic, alt, 0).error(), "a menu cannot contain itself");
  EXPECT_EQ(menu_ekle(*alt, alt, 0).error(), "a menu cannot contain itself");
  // A Menu cannot be a child, and a plain item cannot take children; both give BEKLENMEYEN_TUR.
  EXPECT_EQ(menu_ekle(*alt, m, 0).error(), BEKLENMEYEN_TUR);
  EXPECT_EQ(menu_ekle(*a, b2, 0).error(), BEKLENMEYEN_TUR);

  // Finding looks at the list's own items only.
  EXPECT_EQ(menu_bul(*m, "b"), b2);
  // ic is a grandchild of m, so it is not found.
  EXPECT_EQ(menu_bul(*m, ic->kimlik), nullptr);
  // Removing by item needs a direct child of the list.
  EXPECT_EQ(menu_cikar(*m, *ic).error(), "this menu item is not a child of this menu");
  ASSERT_TRUE(menu_cikar(*m, *b2));
  // After b is removed, alt sits at position 1; removing by position returns the removed item, and
  // nullptr once the position is beyond the list.
  EXPECT_EQ(menu_cikar_sira(*m, 1), alt);
  EXPECT_EQ(menu_cikar_sira(*m, 1), nullptr);
  EXPECT_EQ(kimlikler(*m), (std::vector<std::string>{"a"}));
}

TEST_F(MenuModeli, HerIslemYalnizKendiTurlerineUygulanir) {
  using enum OgeTuru;
  struct Durum {
    const char* islem;
    std::vector<OgeTuru> turler;
  };
  // Every operation is checked against all six kinds, so a kind wrongly accepted fails just as one
  // wrongly refused.
  const Durum durumlar[] = {
      {"text", {MenuItem, Predefined, Submenu, Check, Icon}},
      {"set_enabled", {MenuItem, Submenu, Check, Icon}},
      {"set_accelerator", {MenuItem, Check, Icon}},
      {"set_icon", {Submenu, Icon}},
      {"set_checked", {Check}},
      {"set_as_app_menu", {Menu}},
      {"append", {Menu, Submenu}},
      {"popup", {Menu, Submenu}},
  };
  for (const auto& d : durumlar) {
    for (OgeTuru t : {Menu, MenuItem, Predefined, Submenu, Check, Icon}) {
      const bool beklenen = std::ranges::find(d.turler, t) != d.turler.end();
      EXPECT_EQ(islem_ture_uygun(d.islem, t), beklenen) << d.islem << " " << oge_turu_adi(t);
    }
  }
  // Each kind's name maps back to the same kind; the lowercase "menu" is not accepted.
  for (OgeTuru t : {Menu, MenuItem, Predefined, Submenu, Check, Icon}) EXPECT_EQ(oge_turu(oge_turu_adi(t)), t);
  EXPECT_FALSE(oge_turu("menu"));
}

TEST_F(MenuModeli, VarsayilanMenudeUygulamaninMenuleriVar) {
  auto m = varsayilan_menu(b);
  std::vector<std::string> basliklar;
  for (const auto& o : m->ogeler) basliklar.push_back(o->metin);
  // The first top-level menu is titled with the context's app name.
  EXPECT_EQ(basliklar, (std::vector<std::string>{"Uyg", "File", "Edit", "View", "Window", "Help"}));
  std::vector<HazirOge> duzen;
  // Index 2 is the Edit menu.
  for (const auto& o : m->ogeler[2]->ogeler) duzen.push_back(o->hazir);
  using enum HazirOge;
  EXPECT_EQ(duzen, (std::vector<HazirOge>{Undo, Redo, Separator, Cut, Copy, Paste, SelectAll}));
  // The app menu opens with About, labelled with the app name and carrying the context's version,
  // and ends with Quit.
  const auto& hakkinda = m->ogeler[0]->ogeler[0];
  EXPECT_EQ(hakkinda->metin, "&About Uyg");
  EXPECT_EQ(hakkinda->hakkinda->surum, "1.2.3");
  EXPECT_EQ(m->ogeler[0]->ogeler.back()->hazir, Quit);
}

// CmdOrCtrl and CommandOrControl become <Primary>, Option becomes <Alt>, the Key, Digit and Arrow
// prefixes are dropped, letters are lowercased, punctuation keys take their GTK names, a repeated
// modifier appears once and spaces around "+" are ignored.
TEST(Kisayol, SayfaninKisayollariGtkYazimiyla) {
  const std::pair<const char*, const char*> durumlar[] = {
      {"CmdOrCtrl+Q", "<Primary>q"},
      {"CommandOrControl+Shift+KeyS", "<Primary><Shift>s"},
      {"ctrl+alt+Delete", "<Control><Alt>Delete"},
      {"Alt+F4", "<Alt>F4"},
      {"Super+Digit1", "<Super>1"},
      {"Ctrl++", "<Control>plus"},
      {"Ctrl+Shift+Ctrl+,", "<Control><Shift>comma"},
      {"Option + ArrowUp", "<Alt>Up"},
      {"F24", "F24"},
  };
  for (const auto& [sayfa, gtk] : durumlar) {
    const auto r = kisayol_gtk(sayfa);
    ASSERT_TRUE(r) << sayfa << ": " << r.error();
    EXPECT_EQ(*r, gtk) << sayfa;
  }
  // Refused: empty text, a modifier with no key, an unknown modifier, a function key past F24, a
  // multi-letter Key code and stray pluses; the error repeats the input.
  for (const char* bozuk : {"", "Ctrl+", "Ctrl", "Hyper+A", "F25", "Ctrl+KeyAB", "+A+"}) {
    EXPECT_EQ(kisayol_gtk(bozuk).error(), std::string("invalid accelerator: ") + bozuk);
  }
}

TEST(Kisayol, ErisimTuslariGtkAltCizgilerineDonusur) {
  // "&" marks the access key and becomes "_"; "&&" is a literal "&"; a literal "_" is doubled so
  // GTK does not read it as a mnemonic.
  EXPECT_EQ(etiket_gtk("&Dosya"), "_Dosya");
  EXPECT_EQ(etiket_gtk("Çiz && Boya"), "Çiz & Boya");
  EXPECT_EQ(etiket_gtk("alt_çizgi&"), "alt__çizgi_");
}

// A channel is "__CHANNEL__:" followed by decimal digits, or a non-negative integer; 4294967296 is
// 2^32, one past the 32-bit range, and a bare digit string is refused.
TEST(Kanal, SayfaKanaliNumarasiylaAnar) {
  EXPECT_EQ(kanal_no("__CHANNEL__:12"), 12u);
  EXPECT_EQ(kanal_no(7), 7u);
  for (const json& d : {json("__CHANNEL__:"), json("__CHANNEL__:1x"), json("__CHANNEL__:-1"), json("12"),
                        json(-1), json(4294967296LL), json(nullptr), json::object()}) {
    EXPECT_FALSE(kanal_no(d)) << d;
  }
  // The activation message is a JSON object holding the channel number as id and the payload.
  EXPECT_EQ(json::parse(kanal_metni(3, "kaydet")), json({{"id", 3}, {"payload", "kaydet"}}));
}

}  // namespace
