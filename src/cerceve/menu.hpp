#pragma once
// Menus as the page builds them: menus, submenus and their items, kept as resources and shown
// by the platform (a context menu on a window, the application's menu, a window's menu).
// Here are the model and its rules; drawing and the items' actions are the platform's.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cerceve/ayarlar.hpp"
#include "cerceve/kaynaklar.hpp"
#include "ortak/sonuc.hpp"

namespace lk::cerceve {

// The kinds by the names the page uses: "Menu", "MenuItem", "Predefined", "Submenu",
// "Check", "Icon".
enum class OgeTuru { Menu, MenuItem, Predefined, Submenu, Check, Icon };
std::optional<OgeTuru> oge_turu(std::string_view ad);
std::string_view oge_turu_adi(OgeTuru tur);

// The items whose action the platform supplies, by the names the page uses ("Separator",
// "Copy", ..., {"About": metadata}).
enum class HazirOge {
  Separator, Copy, Cut, Paste, SelectAll, Undo, Redo, Minimize, Maximize, Fullscreen,
  Hide, HideOthers, ShowAll, CloseWindow, Quit, About, Services, BringAllToFront,
};

// Whether menus on this desktop show it: the ones that only macOS's application menu knows
// (HideOthers, ShowAll, Services, BringAllToFront) are kept in the model but not drawn.
bool hazir_gosterilir(HazirOge oge);

// What the About item's dialog shows.
struct HakkindaBilgisi {
  std::optional<std::string> ad, surum, kisa_surum, aciklama, telif, lisans, web_sitesi, web_sitesi_etiketi,
      katkilar;
  std::vector<std::string> yazarlar;
  std::shared_ptr<const Simge> simge;
};

struct MenuOgesi {
  OgeTuru tur = OgeTuru::MenuItem;
  std::string kimlik;  // the page's id of the item, unique only as far as the page keeps it so
  std::string metin;   // "&" marks the access key, "&&" is a literal "&"
  bool etkin = true;
  bool isaretli = false;                  // Check
  std::optional<std::string> kisayol;     // "CmdOrCtrl+Q", as the page wrote it
  HazirOge hazir = HazirOge::Separator;   // Predefined
  std::optional<HakkindaBilgisi> hakkinda;  // Predefined About
  std::shared_ptr<const Simge> simge;     // Icon, Submenu
  std::optional<std::string> yerel_simge;  // a named macOS image; kept, not drawn here
  std::vector<std::shared_ptr<MenuOgesi>> ogeler;  // Menu, Submenu
  std::optional<std::uint32_t> kanal;     // the page's channel that hears activations,
  std::string kanal_penceresi;            // in the window with this label
};

// Numbers the ids of items made without one: "1", "2", ... for the life of the application.
class KimlikSayaci {
 public:
  std::string sonraki() { return std::to_string(++n_); }

 private:
  std::uint64_t n_ = 0;
};

// What making items needs: the page's resources (items and images named by handle), the id
// counter, the application's name and version for the About item, and the label of the
// window whose page makes them (its channels live there).
struct MenuBaglami {
  const KaynakTablosu& tablo;
  KimlikSayaci& sayac;
  std::string uygulama_adi;
  std::string uygulama_surumu;
  std::string pencere;
};

// A new item of kind `tur` from the options the page gives `new` ("id", "text", "enabled",
// "checked", "accelerator", "item", "icon", "items"; null means none). Fails with a
// description of the first option that cannot be read.
Sonuc<std::shared_ptr<MenuOgesi>> menu_yeni(OgeTuru tur, const nlohmann::json& secenekler, const MenuBaglami& b);

// One entry of an item list: [handle, kind] names an item the page holds; an object describes
// a new one (with "item": predefined; "checked": check; "icon": icon; "items": submenu;
// otherwise a plain item, in this order of precedence).
Sonuc<std::shared_ptr<MenuOgesi>> menu_ogesi_oku(const nlohmann::json& yuk, const MenuBaglami& b);

// Gives an icon or submenu item the icon the page names: a named macOS image ("Folder", kept
// but not drawn here) or an image as sayfa_resmi reads it. Fails as sayfa_resmi does.
Sonuc<void> menu_simgesi_oku(const nlohmann::json& d, MenuOgesi& o, const MenuBaglami& b);

// The item behind `no` when it is of kind `tur`; otherwise kaynak_yok_hatasi.
Sonuc<std::shared_ptr<MenuOgesi>> menu_kaynagi(const KaynakTablosu& tablo, KaynakNo no, OgeTuru tur);

// Whether the operation `islem` of the menu facility applies to items of kind `tur` (the
// item operations text, set_text, is_enabled, set_enabled, set_accelerator, set_icon,
// is_checked, set_checked; the list operations; set_as_app_menu and set_as_window_menu).
bool islem_ture_uygun(std::string_view islem, OgeTuru tur);
inline constexpr std::string_view BEKLENMEYEN_TUR = "unexpected menu item kind";

// Puts `oge` at `sira` among the items of `kap` (a menu or submenu). Fails when `sira` lies
// past the end, when `oge` is a menu, or when `oge` is `kap` or holds it (a loop).
Sonuc<void> menu_ekle(MenuOgesi& kap, std::shared_ptr<MenuOgesi> oge, std::size_t sira);
// Takes `oge` (the same object) out of `kap`'s items. Fails when it is not among them.
Sonuc<void> menu_cikar(MenuOgesi& kap, const MenuOgesi& oge);
// Takes out the item at `sira`; nothing when there is none.
std::shared_ptr<MenuOgesi> menu_cikar_sira(MenuOgesi& kap, std::size_t sira);
// The first of `kap`'s own items (not its submenus' items) with the id `kimlik`.
std::shared_ptr<MenuOgesi> menu_bul(const MenuOgesi& kap, std::string_view kimlik);

// The application's default menu: the application's submenu (About, Services, Hide, Hide
// Others, Show All, Quit), File (Close Window), Edit (Undo, Redo, Cut, Copy, Paste, Select
// All), View (Full Screen), Window (Minimize, Maximize, Close Window) and Help.
std::shared_ptr<MenuOgesi> varsayilan_menu(const MenuBaglami& b);

// An accelerator as the page writes it ("CmdOrCtrl+Shift+Q", "Alt+F4", "Ctrl+KeyA") in GTK's
// notation ("<Primary><Shift>q"). Fails with "invalid accelerator: " and the text.
Sonuc<std::string> kisayol_gtk(std::string_view kisayol);

// A label with "&" access keys in GTK's notation: "&File" -> "_File", "a&&b" -> "a&b",
// "a_b" -> "a__b".
std::string etiket_gtk(std::string_view metin);

}  // namespace lk::cerceve
