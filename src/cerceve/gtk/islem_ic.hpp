#pragma once
// What the built-in operations' files share: reading a call's arguments with the framework's
// error texts, finding windows, talking to a page's channels, and the menu facility.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "cerceve/gtk/ic.hpp"

namespace lk::cerceve {

// The arguments of one built-in operation. Every reader fails with
// "invalid args `<key>` for command `<operation>`: <cause>".
class Argumanlar {
 public:
  Argumanlar(const nlohmann::json& a, std::string_view islem) : a_(a), islem_(islem) {}
  bool var(const char* k) const;  // present and not null
  Sonuc<const nlohmann::json*> al(const char* k) const;
  Sonuc<std::uint32_t> no(const char* k) const;
  Sonuc<std::uint64_t> sira(const char* k) const;
  Sonuc<double> sayi(const char* k) const;
  Sonuc<bool> mantik(const char* k) const;
  Sonuc<std::string> metin(const char* k) const;
  std::string hata_metni(const char* k, std::string_view neden) const;

 private:
  const nlohmann::json& a_;
  std::string islem_;
};

// The window a call names with "label" (or the window argument `anahtar`), the caller's own
// when it names none; nullptr when no window has that label.
PencereIc* pencere_bul(UygulamaIc& ic, PencereIc& cagiran, const nlohmann::json& a, const char* anahtar = "label");
// The window that shows `pencere`, or nullptr.
PencereIc* pencere_ic(UygulamaIc& ic, GtkWidget* pencere);

// Sends `yuk` to the page channel `kanal` of the window labelled `etiket`; nothing when that
// window or its page is gone.
void kanala_gonder(UygulamaIc& ic, const std::string& etiket, std::uint32_t kanal, const nlohmann::json& yuk);

// The menu facility: every operation of the permission table's menu set.
void menu_islemi(UygulamaIc& ic, PencereIc& cagiran, const std::string& islem, const nlohmann::json& a,
                 Yanitlayici y);

}  // namespace lk::cerceve
