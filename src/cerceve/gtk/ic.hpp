#pragma once
// The platform's side of the application: GTK and WebKitGTK objects. Only cerceve/gtk sees it.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cerceve/kaynaklar.hpp"
#include "cerceve/kopru.hpp"
#include "cerceve/menu.hpp"
#include "cerceve/uygulama.hpp"

namespace lk::cerceve {

struct UygulamaIc;

// One window and its web view. Kept for the life of the process, so that signal handlers
// never see it freed; the GTK pointers are cleared when the window goes away.
struct PencereIc {
  UygulamaIc* uygulama = nullptr;
  PencereAyarlari ayar;
  GtkWidget* pencere = nullptr;
  WebKitWebView* gorunum = nullptr;
  // The page's resource handles, its application-level listeners (event -> channels) and the
  // window's own menu (islemler_gtk, menu_gtk).
  KaynakTablosu kaynaklar;
  std::multimap<std::string, std::uint32_t> uygulama_dinleyicileri;
  std::shared_ptr<MenuOgesi> menu;
  GtkWidget* menu_cubugu = nullptr;
};

struct UygulamaIc {
  Baglam baglam;
  std::shared_ptr<DurumDeposu> durumlar;
  KomutIsleyici isleyici;
  OlayIsleyici olay;
  std::string politika;  // the Content-Security-Policy header sent with every page file
  GtkApplication* uygulama = nullptr;
  WebKitWebContext* web_baglami = nullptr;
  std::vector<std::unique_ptr<PencereIc>> pencereler;
  bool pencereler_kuruldu = false;
  // The menus the page made: their ids, the application's menu, and the actions through which
  // the desktop shows the exported ones (menu_gtk).
  KimlikSayaci menu_kimlikleri;
  std::shared_ptr<MenuOgesi> uygulama_menusu;
  std::vector<std::string> menu_eylemleri;
  std::uint64_t menu_eylem_sayaci = 0;
  bool menu_yenilenecek = false;
  std::string adres_semasi;                    // lower case; empty: no URL goes to another start
  std::vector<std::string> baslangic_adresleri;  // URLs among this start's own arguments

  void olay_bildir(const CalismaOlayi& o) {
    if (olay) olay(UygulamaTutamaci(this), o);
  }
};

// The reply end of one call; see Yanitlayici. Created and destroyed on the main thread.
struct YanitDurumu {
  WebKitScriptMessageReply* yanit = nullptr;
  JSCContext* js = nullptr;
  std::string komut;
  std::atomic<bool> verildi{false};

  void gonder(const std::string& metin);
  ~YanitDurumu();
};

std::shared_ptr<YanitDurumu> yanit_durumu(WebKitScriptMessageReply* yanit, JSCContext* js, std::string komut);

// Set-up pieces, each in its own file.
void sema_kaydet(UygulamaIc& ic);                       // scheme + security manager
void pencereleri_kur(UygulamaIc& ic);                   // aborts on failure
Sonuc<void> pencere_olustur(UygulamaIc& ic, PencereIc& p);
void kopru_bagla(PencereIc& p, WebKitUserContentManager* icerik);
void olay_ilet(UygulamaIc& ic, const std::string& hedef, std::string_view ad, const nlohmann::json& yuk);
// The default application menu and its actions; see uygulama_menusu_gtk.cpp.
GMenuModel* varsayilan_uygulama_menusu(const std::string& urun_adi);
void uygulama_menusunu_kur(UygulamaIc& ic);             // app actions, shortcuts, menu model
void pencere_eylemlerini_kur(PencereIc& p);             // the window's own menu actions

// Second starts on one display; see adres_kanali_gtk.cpp.
std::string adres_kanali_adi(const std::string& kimlik, const std::string& ekran);
bool adresleri_ilet(const std::string& kanal, const std::vector<std::string>& adresler);
void adres_kanalini_ac(const std::string& kanal, UygulamaIc& ic);
void adresler_geldi(UygulamaIc& ic, std::vector<std::string> adresler);
void yerlesik_calistir(UygulamaIc& ic, PencereIc& cagiran, const YerlesikIslem& islem,
                       const nlohmann::json& argumanlar, Yanitlayici yanit);

// An image as GDK pixels (a new reference), or nullptr for an empty or malformed one.
GdkPixbuf* resim_pixbuf(const Simge& s);

}  // namespace lk::cerceve
