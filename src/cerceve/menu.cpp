/*
 * Turns the page's JSON descriptions of menus into a tree of shared MenuOgesi nodes and keeps that
 * tree's rules. menu_ogesi_oku picks an item's kind from the fields present, or fetches an
 * existing item by handle. yap then reads the shared options, the predefined action, the icon and,
 * for menus and submenus, each child in turn through menu_ogesi_oku and menu_ekle. Items made
 * without an id take the next number from the MenuBaglami counter, and handlers are tied to the
 * context's window. Besides building items, the file edits child lists while refusing loops, maps
 * operations to kinds, and converts accelerators and "&" labels to GTK notation.
 */
#include "cerceve/menu.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "cerceve/json_sayi.hpp"
#include "cerceve/kanal.hpp"
#include "cerceve/resim.hpp"

namespace lk::cerceve {

namespace {

using nlohmann::json;

// The page names of the kinds, searched in both directions by oge_turu and oge_turu_adi; a name
// outside these six reads as no kind.
constexpr std::array<std::pair<std::string_view, OgeTuru>, 6> TURLER{{
    {"Menu", OgeTuru::Menu},
    {"MenuItem", OgeTuru::MenuItem},
    {"Predefined", OgeTuru::Predefined},
    {"Submenu", OgeTuru::Submenu},
    {"Check", OgeTuru::Check},
    {"Icon", OgeTuru::Icon},
}};

// One predefined item: the name the page writes, its enum value and its default label, where "&"
// marks the access key.
struct HazirTanim {
  std::string_view ad;
  HazirOge oge;
  std::string_view metin;
};

// Gives hazir_oku its names and hazir_metni its default labels; Separator has the empty label.
constexpr std::array<HazirTanim, 18> HAZIRLAR{{
    {"Separator", HazirOge::Separator, ""},
    {"Copy", HazirOge::Copy, "&Copy"},
    {"Cut", HazirOge::Cut, "Cu&t"},
    {"Paste", HazirOge::Paste, "&Paste"},
    {"SelectAll", HazirOge::SelectAll, "Select &All"},
    {"Undo", HazirOge::Undo, "&Undo"},
    {"Redo", HazirOge::Redo, "&Redo"},
    {"Minimize", HazirOge::Minimize, "&Minimize"},
    {"Maximize", HazirOge::Maximize, "Ma&ximize"},
    {"Fullscreen", HazirOge::Fullscreen, "Toggle Full Screen"},
    {"Hide", HazirOge::Hide, "&Hide"},
    {"HideOthers", HazirOge::HideOthers, "Hide Others"},
    {"ShowAll", HazirOge::ShowAll, "Show All"},
    {"CloseWindow", HazirOge::CloseWindow, "C&lose Window"},
    {"Quit", HazirOge::Quit, "&Quit"},
    {"About", HazirOge::About, "&About"},
    {"Services", HazirOge::Services, "Services"},
    {"BringAllToFront", HazirOge::BringAllToFront, "Bring All to Front"},
}};

// The named macOS images an icon item may carry instead of pixels.
constexpr std::array<std::string_view, 56> YEREL_SIMGELER{
    "Add", "Advanced", "Bluetooth", "Bookmarks", "Caution", "ColorPanel", "ColumnView", "Computer",
    "EnterFullScreen", "Everyone", "ExitFullScreen", "FlowView", "Folder", "FolderBurnable", "FolderSmart",
    "FollowLinkFreestanding", "FontPanel", "GoLeft", "GoRight", "Home", "IChatTheater", "IconView", "Info",
    "InvalidDataFreestanding", "LeftFacingTriangle", "ListView", "LockLocked", "LockUnlocked", "MenuMixedState",
    "MenuOnState", "MobileMe", "MultipleDocuments", "Network", "Path", "PreferencesGeneral", "QuickLook",
    "RefreshFreestanding", "Refresh", "Remove", "RevealFreestanding", "RightFacingTriangle", "Share", "Slideshow",
    "SmartBadge", "StatusAvailable", "StatusNone", "StatusPartiallyAvailable", "StatusUnavailable",
    "StopProgressFreestanding", "StopProgress", "TrashEmpty", "TrashFull", "User", "UserAccounts", "UserGroup",
    "UserGuest"};

// A missing key and an explicit null count the same, so the page may send null for "not given".
bool yok_mu(const json& j, const char* k) {
  const auto it = j.find(k);
  return it == j.end() || it->is_null();
}

// Empty when the key is missing or null; a present value of any type but string fails with the
// key's name, e.g. "text": 5 gives "invalid type for `text`: expected a string".
Sonuc<std::optional<std::string>> metin_al(const json& j, const char* k) {
  if (yok_mu(j, k)) return std::optional<std::string>();
  const auto& d = j.at(k);
  if (!d.is_string()) return hata(std::string("invalid type for `") + k + "`: expected a string");
  return std::optional<std::string>(d.get<std::string>());
}

// Same rule as metin_al, for booleans; "checked": 1 fails rather than reading as true.
Sonuc<std::optional<bool>> mantik_al(const json& j, const char* k) {
  if (yok_mu(j, k)) return std::optional<bool>();
  const auto& d = j.at(k);
  if (!d.is_boolean()) return hata(std::string("invalid type for `") + k + "`: expected a boolean");
  return std::optional<bool>(d.get<bool>());
}

Sonuc<HazirOge> hazir_oku(const json& d, std::optional<HakkindaBilgisi>& hakkinda, const MenuBaglami& b);

// Reads the About metadata; null gives an all-empty record, so {"About": null} acts like the plain
// string "About".
Sonuc<HakkindaBilgisi> hakkinda_oku(const json& d, const MenuBaglami& b) {
  HakkindaBilgisi h;
  if (d.is_null()) return h;
  if (!d.is_object()) return hata("invalid type for `About`: expected an object");
  // Member pointers pair each page key with its field, so one loop reads all nine optional strings
  // and stops at the first one of the wrong type.
  const std::pair<const char*, std::optional<std::string> HakkindaBilgisi::*> alanlar[] = {
      {"name", &HakkindaBilgisi::ad},           {"version", &HakkindaBilgisi::surum},
      {"shortVersion", &HakkindaBilgisi::kisa_surum}, {"comments", &HakkindaBilgisi::aciklama},
      {"copyright", &HakkindaBilgisi::telif},   {"license", &HakkindaBilgisi::lisans},
      {"website", &HakkindaBilgisi::web_sitesi}, {"websiteLabel", &HakkindaBilgisi::web_sitesi_etiketi},
      {"credits", &HakkindaBilgisi::katkilar},
  };
  for (const auto& [anahtar, alan] : alanlar) {
    auto m = metin_al(d, anahtar);
    if (!m) return hata(m.error());
    h.*alan = std::move(*m);
  }
  // "authors" must be an array whose every element is a string; [] is accepted and leaves the list
  // empty, while ["a", 1] fails as a whole.
  if (!yok_mu(d, "authors")) {
    const auto& y = d["authors"];
    if (!y.is_array() || !std::all_of(y.begin(), y.end(), [](const json& a) { return a.is_string(); })) {
      return hata("invalid type for `authors`: expected a list of strings");
    }
    for (const auto& a : y) h.yazarlar.push_back(a.get<std::string>());
  }
  // The icon goes through sayfa_resmi, so it may be a handle, a path, encoded bytes or raw pixels.
  if (!yok_mu(d, "icon")) {
    auto s = sayfa_resmi(d["icon"], b.tablo);
    if (!s) return hata(s.error());
    h.simge = std::move(*s);
  }
  return h;
}

// Accepts either a name from HAZIRLAR or an object whose only key is "About"; any other value,
// such as {"About": {}, "x": 1} or "About2", fails with the value dumped. Sets `hakkinda` only for
// About.
Sonuc<HazirOge> hazir_oku(const json& d, std::optional<HakkindaBilgisi>& hakkinda, const MenuBaglami& b) {
  if (d.is_object() && d.size() == 1 && d.contains("About")) {
    auto h = hakkinda_oku(d["About"], b);
    if (!h) return hata(h.error());
    hakkinda = std::move(*h);
    return HazirOge::About;
  }
  if (d.is_string()) {
    for (const auto& t : HAZIRLAR) {
      if (t.ad == d.get<std::string>()) {
        // A bare "About" still gets an empty record, so yap always has one to take the dialog's
        // data and the label's name from.
        if (t.oge == HazirOge::About) hakkinda = HakkindaBilgisi{};
        return t.oge;
      }
    }
  }
  return hata("unknown predefined menu item: " + d.dump());
}

// The default label of a predefined item, found by a linear search of HAZIRLAR.
std::string_view hazir_metni(HazirOge o) {
  for (const auto& t : HAZIRLAR) {
    if (t.oge == o) return t.metin;
  }
  return "";
}

// The fields every item may have; each kind reads what it uses.
struct Secenekler {
  std::optional<std::string> kimlik, metin, kisayol;
  std::optional<bool> etkin, isaretli;
};

// Reads every shared option whatever the kind, failing on the first wrongly typed one in the order
// id, text, accelerator, enabled, checked.
Sonuc<Secenekler> secenekler_oku(const json& j) {
  Secenekler s;
  for (auto [anahtar, alan] : {std::pair{"id", &s.kimlik}, {"text", &s.metin}, {"accelerator", &s.kisayol}}) {
    auto m = metin_al(j, anahtar);
    if (!m) return hata(m.error());
    *alan = std::move(*m);
  }
  for (auto [anahtar, alan] : {std::pair{"enabled", &s.etkin}, {"checked", &s.isaretli}}) {
    auto m = mantik_al(j, anahtar);
    if (!m) return hata(m.error());
    *alan = *m;
  }
  // The accelerator is converted only to check it; the page's own text is what gets stored. So
  // "Ctrl+Foo" fails even on a kind that later drops the accelerator.
  if (s.kisayol) {
    if (auto k = kisayol_gtk(*s.kisayol); !k) return hata(k.error());
  }
  return s;
}

}  // namespace

// A string listed in YEREL_SIMGELER becomes a named image and leaves simge untouched; any other
// value, including an unlisted name such as "Star", goes to sayfa_resmi, which reads a string as a
// file path.
Sonuc<void> menu_simgesi_oku(const json& d, MenuOgesi& o, const MenuBaglami& b) {
  if (d.is_string() && std::ranges::find(YEREL_SIMGELER, d.get<std::string>()) != YEREL_SIMGELER.end()) {
    o.yerel_simge = d.get<std::string>();
    return {};
  }
  auto s = sayfa_resmi(d, b.tablo);
  if (!s) return hata(s.error());
  o.simge = std::move(*s);
  return {};
}

namespace {

// Builds one item of a known kind from an options object: options, then handler, then either the
// predefined branch, which returns early, or the id, icon and children.
Sonuc<std::shared_ptr<MenuOgesi>> yap(OgeTuru tur, const json& j, const MenuBaglami& b) {
  if (!j.is_object()) return hata("invalid menu item options: expected an object");
  auto s = secenekler_oku(j);
  if (!s) return hata(s.error());
  auto o = std::make_shared<MenuOgesi>();
  o->tur = tur;
  // Missing text becomes the empty label, and a missing "enabled" means enabled.
  o->metin = s->metin.value_or("");
  o->etkin = s->etkin.value_or(true);
  // Only plain, check and icon items keep an accelerator; Predefined, Menu and Submenu drop it.
  if (tur != OgeTuru::Predefined && tur != OgeTuru::Menu && tur != OgeTuru::Submenu) o->kisayol = s->kisayol;
  if (tur == OgeTuru::Check) o->isaretli = s->isaretli.value_or(false);
  // The handler is a channel number read by kanal_no; when kanal_no yields nothing the item fails.
  // The channel is tied to the context's window label so activations reach the page that made the
  // item.
  if (!yok_mu(j, "handler")) {
    o->kanal = kanal_no(j["handler"]);
    if (!o->kanal) return hata("invalid channel: " + j["handler"].dump());
    o->kanal_penceresi = b.pencere;
  }
  // Predefined items ignore "id", "icon" and "items"; their id always comes from the counter.
  if (tur == OgeTuru::Predefined) {
    if (yok_mu(j, "item")) return hata("missing field `item`");
    auto h = hazir_oku(j["item"], o->hakkinda, b);
    if (!h) return hata(h.error());
    o->hazir = *h;
    o->kimlik = b.sayac.sonraki();
    // Without "text" the label is the default one; for About the app name follows it, e.g.
    // metadata name "Notes" gives "&About Notes", and without a name b.uygulama_adi is used.
    if (!s->metin) {
      std::string varsayilan(hazir_metni(o->hazir));
      if (o->hazir == HazirOge::About) {
        varsayilan += " " + (o->hakkinda && o->hakkinda->ad ? *o->hakkinda->ad : b.uygulama_adi);
      }
      o->metin = varsayilan;
    }
    return o;
  }
  // A page id is kept as given, even if another item has it; otherwise the counter supplies "1",
  // "2", ...
  o->kimlik = s->kimlik ? *s->kimlik : b.sayac.sonraki();
  if ((tur == OgeTuru::Icon || tur == OgeTuru::Submenu) && !yok_mu(j, "icon")) {
    if (auto r = menu_simgesi_oku(j["icon"], *o, b); !r) return hata(r.error());
  }
  // An icon item given no icon at all still carries the named image "User".
  if (tur == OgeTuru::Icon && !o->simge && !o->yerel_simge) o->yerel_simge = "User";
  // Children are appended one by one through menu_ekle, so a child of kind Menu fails the whole
  // item, and a child's own failure is returned unchanged.
  if ((tur == OgeTuru::Menu || tur == OgeTuru::Submenu) && !yok_mu(j, "items")) {
    const auto& liste = j["items"];
    if (!liste.is_array()) return hata("invalid type for `items`: expected a list");
    for (const auto& yuk : liste) {
      auto alt = menu_ogesi_oku(yuk, b);
      if (!alt) return hata(alt.error());
      if (auto r = menu_ekle(*o, std::move(*alt), o->ogeler.size()); !r) return hata(r.error());
    }
  }
  return o;
}

// The cast to unsigned char keeps std::tolower defined for chars with the high bit set.
int kucuk(int c) { return std::tolower(static_cast<unsigned char>(c)); }

// ASCII case-insensitive equality; lengths must match, so "Ctrl" never matches "Control".
bool esit_kucuk(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return kucuk(x) == kucuk(y); });
}

// The key of an accelerator in GTK's key names, or nothing for a key we do not know.
std::optional<std::string> tus_adi(std::string_view t) {
  // A single letter or digit is lowered ("Q" to "q"); listed punctuation gets GTK's name ("+" to
  // "plus"); any other single character fails.
  if (t.size() == 1) {
    const char c = t[0];
    if (std::isalnum(static_cast<unsigned char>(c))) return std::string(1, static_cast<char>(kucuk(c)));
    constexpr std::pair<char, std::string_view> NOKTALAMA[] = {
        {',', "comma"}, {'.', "period"}, {'-', "minus"}, {'=', "equal"}, {'/', "slash"}, {';', "semicolon"},
        {'\'', "apostrophe"}, {'[', "bracketleft"}, {']', "bracketright"}, {'\\', "backslash"}, {'`', "grave"},
        {'+', "plus"}};
    for (const auto& [k, ad] : NOKTALAMA) {
      if (k == c) return std::string(ad);
    }
    return std::nullopt;
  }
  // The W3C key codes ("KeyA", "Digit1") the page may use as well.
  if (t.size() == 4 && esit_kucuk(t.substr(0, 3), "key") && std::isalpha(static_cast<unsigned char>(t[3]))) {
    return std::string(1, static_cast<char>(kucuk(t[3])));
  }
  // "Digit7" gives "7"; as with "Key", the prefix is compared without case.
  if (t.size() == 6 && esit_kucuk(t.substr(0, 5), "digit") && std::isdigit(static_cast<unsigned char>(t[5]))) {
    return std::string(1, t[5]);
  }
  // Function keys F1 to F24 in either case: "f12" gives "F12", while "F0", "F25" and "F1x" fail.
  if ((t.size() == 2 || t.size() == 3) && kucuk(t[0]) == 'f') {
    int n = 0;
    for (char c : t.substr(1)) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
      n = n * 10 + (c - '0');
    }
    if (n >= 1 && n <= 24) return "F" + std::to_string(n);
    return std::nullopt;
  }
  // Named keys are compared without case, and aliases map to one GTK name, e.g. "Enter" and
  // "return" both give "Return".
  constexpr std::pair<std::string_view, std::string_view> ADLAR[] = {
      {"space", "space"},      {"enter", "Return"},       {"return", "Return"},     {"tab", "Tab"},
      {"backspace", "BackSpace"}, {"delete", "Delete"},   {"escape", "Escape"},     {"esc", "Escape"},
      {"up", "Up"},            {"down", "Down"},          {"left", "Left"},         {"right", "Right"},
      {"arrowup", "Up"},       {"arrowdown", "Down"},     {"arrowleft", "Left"},    {"arrowright", "Right"},
      {"home", "Home"},        {"end", "End"},            {"pageup", "Page_Up"},    {"pagedown", "Page_Down"},
      {"insert", "Insert"},    {"plus", "plus"},          {"minus", "minus"},       {"comma", "comma"},
      {"period", "period"},    {"equal", "equal"},        {"slash", "slash"},       {"semicolon", "semicolon"},
      {"quote", "apostrophe"}, {"backquote", "grave"},    {"bracketleft", "bracketleft"},
      {"bracketright", "bracketright"}, {"backslash", "backslash"}, {"printscreen", "Print"},
  };
  for (const auto& [ad, gtk] : ADLAR) {
    if (esit_kucuk(t, ad)) return std::string(gtk);
  }
  return std::nullopt;
}

// A depth-first search of all descendants of `kap` for the object at `aranan`, by address; the
// recursion depth follows the nesting.
bool iceriyor(const MenuOgesi& kap, const MenuOgesi* aranan) {
  for (const auto& o : kap.ogeler) {
    if (o.get() == aranan || iceriyor(*o, aranan)) return true;
  }
  return false;
}

bool kap_mi(OgeTuru t) { return t == OgeTuru::Menu || t == OgeTuru::Submenu; }

}  // namespace

std::optional<OgeTuru> oge_turu(std::string_view ad) {
  for (const auto& [a, t] : TURLER) {
    if (a == ad) return t;
  }
  return std::nullopt;
}

std::string_view oge_turu_adi(OgeTuru tur) {
  for (const auto& [a, t] : TURLER) {
    if (t == tur) return a;
  }
  return "";
}

bool hazir_gosterilir(HazirOge oge) {
  return oge != HazirOge::HideOthers && oge != HazirOge::ShowAll && oge != HazirOge::Services &&
         oge != HazirOge::BringAllToFront;
}

// Null options become an empty object, so every field takes its default: a null Menu becomes an
// empty, enabled menu with a counter id.
Sonuc<std::shared_ptr<MenuOgesi>> menu_yeni(OgeTuru tur, const json& secenekler, const MenuBaglami& b) {
  return yap(tur, secenekler.is_null() ? json::object() : secenekler, b);
}

Sonuc<std::shared_ptr<MenuOgesi>> menu_ogesi_oku(const json& yuk, const MenuBaglami& b) {
  if (yuk.is_array()) {
    // A reference has exactly two elements: a handle that dogal_sayi accepts up to UINT32_MAX and
    // a kind name. [3, "Check"] fetches item 3, while [3], ["3", "Check"] or [3, "Box"] fail.
    const auto no = yuk.size() == 2 ? dogal_sayi(yuk[0], UINT32_MAX) : std::nullopt;
    if (!no || !yuk[1].is_string() || !oge_turu(yuk[1].get<std::string>())) {
      return hata("invalid menu item reference: " + yuk.dump());
    }
    return menu_kaynagi(b.tablo, static_cast<KaynakNo>(*no), *oge_turu(yuk[1].get<std::string>()));
  }
  if (!yuk.is_object()) return hata("invalid menu item: " + yuk.dump());
  // Precedence follows the order of the checks: "item" wins over all, and only after it is "text"
  // required. Presence, not value, decides, so "checked": false still makes a check item.
  if (!yok_mu(yuk, "item")) return yap(OgeTuru::Predefined, yuk, b);
  if (yok_mu(yuk, "text")) return hata("invalid menu item: missing field `text`");
  if (!yok_mu(yuk, "checked")) return yap(OgeTuru::Check, yuk, b);
  if (!yok_mu(yuk, "icon")) return yap(OgeTuru::Icon, yuk, b);
  if (!yok_mu(yuk, "items")) return yap(OgeTuru::Submenu, yuk, b);
  return yap(OgeTuru::MenuItem, yuk, b);
}

// A kind mismatch reports the same error as a missing handle, so the page cannot tell the two
// apart.
Sonuc<std::shared_ptr<MenuOgesi>> menu_kaynagi(const KaynakTablosu& tablo, KaynakNo no, OgeTuru tur) {
  auto o = tablo.oge(no);
  if (!o) return o;
  if ((*o)->tur != tur) return hata(kaynak_yok_hatasi(no));
  return o;
}

// Text operations apply to every kind but Menu, and enabled state to neither Menu nor Predefined.
// Any name not listed is treated as a list operation and allowed only for Menu and Submenu.
bool islem_ture_uygun(std::string_view islem, OgeTuru tur) {
  using enum OgeTuru;
  if (islem == "text" || islem == "set_text") return tur != Menu;
  if (islem == "is_enabled" || islem == "set_enabled") return tur != Menu && tur != Predefined;
  if (islem == "set_accelerator") return tur == MenuItem || tur == Check || tur == Icon;
  if (islem == "set_icon") return tur == Icon || tur == Submenu;
  if (islem == "is_checked" || islem == "set_checked") return tur == Check;
  if (islem == "set_as_app_menu" || islem == "set_as_window_menu") return tur == Menu;
  return kap_mi(tur);
}

Sonuc<void> menu_ekle(MenuOgesi& kap, std::shared_ptr<MenuOgesi> oge, std::size_t sira) {
  // Only a menu or submenu takes children, and a Menu never becomes a child.
  if (!kap_mi(kap.tur) || oge->tur == OgeTuru::Menu) return hata(std::string(BEKLENMEYEN_TUR));
  // Adding A into B fails when B is A or lies anywhere under A, which would make a cycle in the
  // shared tree.
  if (oge.get() == &kap || iceriyor(*oge, &kap)) return hata("a menu cannot contain itself");
  // sira may equal the size, which appends: with 3 items, 3 appends and 4 fails.
  if (sira > kap.ogeler.size()) {
    return hata("position " + std::to_string(sira) + " is out of range for " + std::to_string(kap.ogeler.size()) +
                " items");
  }
  kap.ogeler.insert(kap.ogeler.begin() + static_cast<std::ptrdiff_t>(sira), std::move(oge));
  return {};
}

// Matches by address, not by id, and removes only the first match when the same item was inserted
// twice.
Sonuc<void> menu_cikar(MenuOgesi& kap, const MenuOgesi& oge) {
  const auto it = std::ranges::find_if(kap.ogeler, [&](const auto& o) { return o.get() == &oge; });
  if (it == kap.ogeler.end()) return hata("this menu item is not a child of this menu");
  kap.ogeler.erase(it);
  return {};
}

std::shared_ptr<MenuOgesi> menu_cikar_sira(MenuOgesi& kap, std::size_t sira) {
  if (sira >= kap.ogeler.size()) return nullptr;
  // Moving the pointer out before erasing keeps the item alive for the caller.
  auto o = std::move(kap.ogeler[sira]);
  kap.ogeler.erase(kap.ogeler.begin() + static_cast<std::ptrdiff_t>(sira));
  return o;
}

// Only direct children are searched; nullptr when none matches.
std::shared_ptr<MenuOgesi> menu_bul(const MenuOgesi& kap, std::string_view kimlik) {
  const auto it = std::ranges::find_if(kap.ogeler, [&](const auto& o) { return o->kimlik == kimlik; });
  return it == kap.ogeler.end() ? nullptr : *it;
}

std::shared_ptr<MenuOgesi> varsayilan_menu(const MenuBaglami& b) {
  auto hazir = [](std::string_view ad) {
    json j = json::object();
    j["item"] = ad;
    return j;
  };
  auto alt = [](std::string_view metin, json ogeler) {
    json j = json::object();
    j["text"] = metin;
    j["items"] = std::move(ogeler);
    return j;
  };
  // About is written as {"item": {"About": {...}}} so that hazir_oku's object branch reads the
  // name and version as its metadata.
  json hakkinda = {{"name", b.uygulama_adi}, {"version", b.uygulama_surumu}};
  json about = json::object();
  about["item"] = {{"About", hakkinda}};
  // Each entry has "text" and "items", so menu_ogesi_oku reads it as a submenu; Help's empty list
  // still counts.
  const json secenekler = {{"items", json::array({
      alt(b.uygulama_adi, json::array({about, hazir("Separator"), hazir("Services"), hazir("Separator"),
                                       hazir("Hide"), hazir("HideOthers"), hazir("ShowAll"), hazir("Separator"),
                                       hazir("Quit")})),
      alt("File", json::array({hazir("CloseWindow")})),
      alt("Edit", json::array({hazir("Undo"), hazir("Redo"), hazir("Separator"), hazir("Cut"), hazir("Copy"),
                               hazir("Paste"), hazir("SelectAll")})),
      alt("View", json::array({hazir("Fullscreen")})),
      alt("Window", json::array({hazir("Minimize"), hazir("Maximize"), hazir("Separator"), hazir("CloseWindow")})),
      alt("Help", json::array()),
  })}};
  // Made from fixed options, so it always reads.
  return *menu_yeni(OgeTuru::Menu, secenekler, b);
}

// Splits on "+", trims spaces around each part, and converts every part but the last as a modifier
// and the last as the key; e.g. "CmdOrCtrl + Shift+Q" gives "<Primary><Shift>q".
Sonuc<std::string> kisayol_gtk(std::string_view kisayol) {
  auto gecersiz = [&] { return hata("invalid accelerator: " + std::string(kisayol)); };
  std::vector<std::string_view> parcalar;
  std::size_t bas = 0;
  // The loop runs while bas <= size, so a trailing "+" yields a last empty part: "Ctrl+" splits
  // into "Ctrl" and "", which fails below.
  while (bas <= kisayol.size()) {
    auto son = kisayol.find('+', bas);
    // "Ctrl++" and "+" alone: the plus key is the last part.
    if (son == bas && son + 1 == kisayol.size()) son = kisayol.size();
    if (son == std::string_view::npos) son = kisayol.size();
    std::string_view p = kisayol.substr(bas, son - bas);
    while (!p.empty() && p.front() == ' ') p.remove_prefix(1);
    while (!p.empty() && p.back() == ' ') p.remove_suffix(1);
    parcalar.push_back(p);
    bas = son + 1;
  }
  // Empty text gives one empty part and fails here too.
  if (parcalar.empty() || parcalar.back().empty()) return gecersiz();
  constexpr std::pair<std::string_view, std::string_view> DEGISTIRICILER[] = {
      {"cmdorctrl", "<Primary>"}, {"cmdorcontrol", "<Primary>"}, {"commandorctrl", "<Primary>"},
      {"commandorcontrol", "<Primary>"}, {"ctrl", "<Control>"}, {"control", "<Control>"},
      {"shift", "<Shift>"}, {"alt", "<Alt>"}, {"option", "<Alt>"}, {"super", "<Super>"},
      {"cmd", "<Super>"}, {"command", "<Super>"}, {"meta", "<Super>"},
  };
  std::string sonuc;
  for (std::size_t i = 0; i + 1 < parcalar.size(); ++i) {
    const auto it = std::ranges::find_if(DEGISTIRICILER, [&](const auto& d) { return esit_kucuk(parcalar[i], d.first); });
    if (it == std::end(DEGISTIRICILER)) return gecersiz();
    // A modifier written twice, or two aliases of one, appear once: "Ctrl+Control+A" gives
    // "<Control>a".
    if (sonuc.find(it->second) == std::string::npos) sonuc += it->second;
  }
  const auto tus = tus_adi(parcalar.back());
  if (!tus) return gecersiz();
  return sonuc + *tus;
}

// "&&" emits one literal "&", a lone "&" becomes GTK's mnemonic mark "_", and a literal "_" is
// doubled so GTK does not read it as a mnemonic.
std::string etiket_gtk(std::string_view metin) {
  std::string sonuc;
  for (std::size_t i = 0; i < metin.size(); ++i) {
    if (metin[i] == '&') {
      if (i + 1 < metin.size() && metin[i + 1] == '&') {
        sonuc += '&';
        ++i;
      } else {
        sonuc += '_';
      }
    } else if (metin[i] == '_') {
      sonuc += "__";
    } else {
      sonuc += metin[i];
    }
  }
  return sonuc;
}

}  // namespace lk::cerceve
