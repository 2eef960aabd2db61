// The application's default menu: its commands as actions of the application and of each
// window, with their keyboard shortcuts, and the menu model that a desktop showing application
// menus shows. The frameless window itself draws no menu bar.
#include <array>

#include "cerceve/gtk/ic.hpp"

namespace lk::cerceve {

namespace {

PencereIc* pencere_ici(gpointer veri) { return static_cast<PencereIc*>(veri); }

// Quit ends the application the way closing its last window does: every window goes, the loop
// reports the exit and ends with status 0. Unlike a window's close button, it is not refused.
void cik(GSimpleAction*, GVariant*, gpointer veri) {
  auto& ic = *static_cast<UygulamaIc*>(veri);
  for (auto& p : ic.pencereler) {
    if (p->pencere != nullptr) gtk_widget_destroy(p->pencere);
  }
}

void kapat(GSimpleAction*, GVariant*, gpointer veri) {
  if (GtkWidget* w = pencere_ici(veri)->pencere) gtk_window_close(GTK_WINDOW(w));
}

void kucult(GSimpleAction*, GVariant*, gpointer veri) {
  if (GtkWidget* w = pencere_ici(veri)->pencere) gtk_window_iconify(GTK_WINDOW(w));
}

void buyut(GSimpleAction*, GVariant*, gpointer veri) {
  GtkWidget* w = pencere_ici(veri)->pencere;
  if (w == nullptr) return;
  if (gtk_window_is_maximized(GTK_WINDOW(w))) {
    gtk_window_unmaximize(GTK_WINDOW(w));
  } else {
    gtk_window_maximize(GTK_WINDOW(w));
  }
}

void tam_ekran(GSimpleAction*, GVariant*, gpointer veri) {
  GtkWidget* w = pencere_ici(veri)->pencere;
  if (w == nullptr) return;
  GdkWindow* g = gtk_widget_get_window(w);
  if (g != nullptr && (gdk_window_get_state(g) & GDK_WINDOW_STATE_FULLSCREEN) != 0) {
    gtk_window_unfullscreen(GTK_WINDOW(w));
  } else {
    gtk_window_fullscreen(GTK_WINDOW(w));
  }
}

// The edit commands act on the page, as the web view's own editing does.
template <const char* KOMUT>
void duzenle(GSimpleAction*, GVariant*, gpointer veri) {
  if (WebKitWebView* g = pencere_ici(veri)->gorunum) webkit_web_view_execute_editing_command(g, KOMUT);
}

constexpr char GERI_AL[] = WEBKIT_EDITING_COMMAND_UNDO;
constexpr char YINELE[] = WEBKIT_EDITING_COMMAND_REDO;
constexpr char KES[] = WEBKIT_EDITING_COMMAND_CUT;
constexpr char KOPYALA[] = WEBKIT_EDITING_COMMAND_COPY;
constexpr char YAPISTIR[] = WEBKIT_EDITING_COMMAND_PASTE;
constexpr char TUMUNU_SEC[] = WEBKIT_EDITING_COMMAND_SELECT_ALL;

struct Kisayol {
  const char* eylem;
  const char* tus;
};

constexpr std::array<Kisayol, 9> KISAYOLLAR{{
    {"app.quit", "<Primary>q"},
    {"win.close", "<Primary>w"},
    {"win.minimize", "<Primary>m"},
    {"win.undo", "<Primary>z"},
    {"win.redo", "<Primary><Shift>z"},
    {"win.cut", "<Primary>x"},
    {"win.copy", "<Primary>c"},
    {"win.paste", "<Primary>v"},
    {"win.select-all", "<Primary>a"},
}};

GMenu* bolum(std::initializer_list<std::pair<const char*, const char*>> ogeler) {
  GMenu* m = g_menu_new();
  for (const auto& [etiket, eylem] : ogeler) g_menu_append(m, etiket, eylem);
  return m;
}

void alt_menu_ekle(GMenu* cubuk, const char* etiket, std::initializer_list<GMenu*> bolumler) {
  GMenu* alt = g_menu_new();
  for (GMenu* b : bolumler) {
    g_menu_append_section(alt, nullptr, G_MENU_MODEL(b));
    g_object_unref(b);
  }
  g_menu_append_submenu(cubuk, etiket, G_MENU_MODEL(alt));
  g_object_unref(alt);
}

}  // namespace

GMenuModel* varsayilan_uygulama_menusu(const std::string& urun_adi) {
  GMenu* cubuk = g_menu_new();
  alt_menu_ekle(cubuk, urun_adi.c_str(), {bolum({{"Çık", "app.quit"}})});
  alt_menu_ekle(cubuk, "Dosya", {bolum({{"Pencereyi Kapat", "win.close"}})});
  alt_menu_ekle(cubuk, "Düzen",
                {bolum({{"Geri Al", "win.undo"}, {"Yinele", "win.redo"}}),
                 bolum({{"Kes", "win.cut"}, {"Kopyala", "win.copy"}, {"Yapıştır", "win.paste"},
                        {"Tümünü Seç", "win.select-all"}})});
  alt_menu_ekle(cubuk, "Görünüm", {bolum({{"Tam Ekran", "win.fullscreen"}})});
  alt_menu_ekle(cubuk, "Pencere",
                {bolum({{"Küçült", "win.minimize"}, {"Büyüt", "win.maximize"}}),
                 bolum({{"Pencereyi Kapat", "win.close"}})});
  return G_MENU_MODEL(cubuk);
}

void uygulama_menusunu_kur(UygulamaIc& ic) {
  const GActionEntry eylemler[] = {{"quit", cik, nullptr, nullptr, nullptr, {}}};
  g_action_map_add_action_entries(G_ACTION_MAP(ic.uygulama), eylemler, G_N_ELEMENTS(eylemler), &ic);
  for (const auto& k : KISAYOLLAR) {
    const char* tuslar[] = {k.tus, nullptr};
    gtk_application_set_accels_for_action(ic.uygulama, k.eylem, tuslar);
  }
  GMenuModel* menu = varsayilan_uygulama_menusu(ic.baglam.ayarlar.urun_adi);
  gtk_application_set_menubar(ic.uygulama, menu);
  g_object_unref(menu);
}

void pencere_eylemlerini_kur(PencereIc& p) {
  const GActionEntry eylemler[] = {
      {"close", kapat, nullptr, nullptr, nullptr, {}},
      {"minimize", kucult, nullptr, nullptr, nullptr, {}},
      {"maximize", buyut, nullptr, nullptr, nullptr, {}},
      {"fullscreen", tam_ekran, nullptr, nullptr, nullptr, {}},
      {"undo", duzenle<GERI_AL>, nullptr, nullptr, nullptr, {}},
      {"redo", duzenle<YINELE>, nullptr, nullptr, nullptr, {}},
      {"cut", duzenle<KES>, nullptr, nullptr, nullptr, {}},
      {"copy", duzenle<KOPYALA>, nullptr, nullptr, nullptr, {}},
      {"paste", duzenle<YAPISTIR>, nullptr, nullptr, nullptr, {}},
      {"select-all", duzenle<TUMUNU_SEC>, nullptr, nullptr, nullptr, {}},
  };
  GActionMap* harita = G_ACTION_MAP(p.pencere);
  g_action_map_add_action_entries(harita, eylemler, G_N_ELEMENTS(eylemler), &p);
  // What the window's settings take away is offered greyed out, not carried out.
  const auto& a = p.ayar;
  const std::pair<const char*, bool> izinler[] = {
      {"close", a.closable},
      {"minimize", a.minimizable},
      {"maximize", a.resizable && a.maximizable},
      {"fullscreen", a.resizable},
  };
  for (const auto& [ad, acik] : izinler) {
    g_simple_action_set_enabled(G_SIMPLE_ACTION(g_action_map_lookup_action(harita, ad)), acik ? TRUE : FALSE);
  }
  // The menu belongs to the desktop's application menu, never inside the frameless window.
  gtk_application_window_set_show_menubar(GTK_APPLICATION_WINDOW(p.pencere), FALSE);
}

}  // namespace lk::cerceve
