#pragma once
// The allow-list of built-in operations that a page may call, and the check every call of a
// built-in operation passes before it runs.
#include <span>
#include <string>
#include <string_view>

#include "ortak/sonuc.hpp"

namespace lk::cerceve {

// Which content a permission covers: the application's own embedded page, or anything else.
enum class Icerik { Yerel, Uzak };

// One allowed (or refused) operation of a facility, for the windows whose label matches
// `pencere` (an exact label; "*" matches every label).
struct IzinGirdisi {
  std::string_view tesis;
  std::string_view islem;
  std::string_view pencere = "main";
  Icerik icerik = Icerik::Yerel;
};

struct IzinTablosu {
  std::span<const IzinGirdisi> izinli;
  std::span<const IzinGirdisi> reddedilen;
};

// Who sends a call: whether it comes from the application's own page, and from which window.
struct Cagiran {
  bool yerel;
  std::string_view pencere;
};

// The facilities the framework knows by name. "tray" is one of them but is never registered.
inline constexpr std::string_view TESISLER[] = {"app",  "event",     "image", "menu",   "path",
                                                "resources", "tray", "webview", "window"};

// Ok when the table lets `cagiran` call `tesis`/`islem`; otherwise the not-allowed error,
// which names the operation as the page called it (an empty facility: a command of the program).
Sonuc<void> izin_denetle(const IzinTablosu& tablo, std::string_view tesis, std::string_view islem,
                         const Cagiran& cagiran);

// The framework's error texts, shared by the check, the dispatch and the tests.
std::string izin_yok_hatasi(std::string_view tesis, std::string_view islem);
std::string tesis_yok_hatasi(std::string_view tesis);
std::string islem_yok_hatasi(std::string_view tesis, std::string_view islem);
std::string komut_yok_hatasi(std::string_view komut);

}  // namespace lk::cerceve
