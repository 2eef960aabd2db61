// The framework's built-in operations, reached only after the permission check. The ones a
// page of this application needs work; the others of the allow-list answer "not available".
#include <filesystem>

#include "cerceve/gtk/ic.hpp"

namespace lk::cerceve {

namespace {

using nlohmann::json;

PencereIc* pencere_bul(UygulamaIc& ic, PencereIc& cagiran, const json& a) {
  const auto etiket = a.find("label");
  if (etiket == a.end() || !etiket->is_string()) return &cagiran;
  for (auto& p : ic.pencereler) {
    if (p->ayar.label == etiket->get<std::string>()) return p.get();
  }
  return nullptr;
}

json boyut(int en, int boy, int olcek) { return {{"width", en * olcek}, {"height", boy * olcek}}; }
json konum(int x, int y, int olcek) { return {{"x", x * olcek}, {"y", y * olcek}}; }

bool durum_bayragi(GtkWidget* w, GdkWindowState bayrak) {
  GdkWindow* g = gtk_widget_get_window(w);
  return g != nullptr && (gdk_window_get_state(g) & bayrak) != 0;
}

void pencere_islemi(UygulamaIc& ic, PencereIc& cagiran, const std::string& islem, const json& a, Yanitlayici y) {
  PencereIc* p = pencere_bul(ic, cagiran, a);
  if (p == nullptr || p->pencere == nullptr) {
    y.reddet("window not found");
    return;
  }
  GtkWindow* w = GTK_WINDOW(p->pencere);
  const int olcek = gtk_widget_get_scale_factor(p->pencere);
  const auto& ayar = p->ayar;
  if (islem == "close") {
    y.coz(nullptr);
    // After the answer has gone out: closing destroys the web view that carries it.
    g_idle_add([](gpointer v) -> gboolean {
      auto* pi = static_cast<PencereIc*>(v);
      if (pi->pencere != nullptr) gtk_window_close(GTK_WINDOW(pi->pencere));
      return G_SOURCE_REMOVE;
    }, p);
  } else if (islem == "minimize") {
    gtk_window_iconify(w);
    y.coz(nullptr);
  } else if (islem == "set_focus") {
    gtk_window_present(w);
    y.coz(nullptr);
  } else if (islem == "start_dragging") {
    GdkDevice* isaretci = gdk_seat_get_pointer(gdk_display_get_default_seat(gtk_widget_get_display(p->pencere)));
    gint x = 0, yy = 0;
    gdk_device_get_position(isaretci, nullptr, &x, &yy);
    GdkModifierType basili{};
    gdk_device_get_state(isaretci, gtk_widget_get_window(p->pencere), nullptr, &basili);
    // A press released before its request arrived (a quick click, the first half of a
    // double-click) moves nothing: a move begun now would swallow the next click.
    if ((basili & GDK_BUTTON1_MASK) != 0) gtk_window_begin_move_drag(w, GDK_BUTTON_PRIMARY, x, yy, GDK_CURRENT_TIME);
    y.coz(nullptr);
  } else if (islem == "internal_toggle_maximize") {
    // Only a window that may be resized and maximised reacts.
    if (ayar.resizable && ayar.maximizable) {
      if (gtk_window_is_maximized(w)) gtk_window_unmaximize(w); else gtk_window_maximize(w);
    }
    y.coz(nullptr);
  } else if (islem == "get_all_windows") {
    json etiketler = json::array();
    for (auto& q : ic.pencereler) {
      if (q->pencere != nullptr) etiketler.push_back(q->ayar.label);
    }
    y.coz(etiketler);
  } else if (islem == "title") {
    const char* t = gtk_window_get_title(w);
    y.coz(t ? t : "");
  } else if (islem == "scale_factor") {
    y.coz(olcek);
  } else if (islem == "inner_size") {
    y.coz(boyut(gtk_widget_get_allocated_width(p->pencere), gtk_widget_get_allocated_height(p->pencere), olcek));
  } else if (islem == "outer_size") {
    int en = 0, boy = 0;
    gtk_window_get_size(w, &en, &boy);
    y.coz(boyut(en, boy, olcek));
  } else if (islem == "inner_position" || islem == "outer_position") {
    int x = 0, yy = 0;
    gtk_window_get_position(w, &x, &yy);
    y.coz(konum(x, yy, olcek));
  } else if (islem == "is_focused") {
    y.coz(static_cast<bool>(gtk_window_is_active(w)));
  } else if (islem == "is_visible") {
    y.coz(static_cast<bool>(gtk_widget_get_visible(p->pencere)));
  } else if (islem == "is_decorated") {
    y.coz(static_cast<bool>(gtk_window_get_decorated(w)));
  } else if (islem == "is_resizable") {
    y.coz(static_cast<bool>(gtk_window_get_resizable(w)));
  } else if (islem == "is_maximizable") {
    y.coz(ayar.resizable && ayar.maximizable);
  } else if (islem == "is_minimizable") {
    y.coz(ayar.minimizable);
  } else if (islem == "is_closable") {
    y.coz(ayar.closable);
  } else if (islem == "is_enabled") {
    y.coz(static_cast<bool>(gtk_widget_get_sensitive(p->pencere)));
  } else if (islem == "is_maximized") {
    y.coz(static_cast<bool>(gtk_window_is_maximized(w)));
  } else if (islem == "is_minimized") {
    y.coz(durum_bayragi(p->pencere, GDK_WINDOW_STATE_ICONIFIED));
  } else if (islem == "is_fullscreen") {
    y.coz(durum_bayragi(p->pencere, GDK_WINDOW_STATE_FULLSCREEN));
  } else if (islem == "is_always_on_top") {
    y.coz(durum_bayragi(p->pencere, GDK_WINDOW_STATE_ABOVE));
  } else {
    y.reddet(islem_yok_hatasi("window", islem));
  }
}

void olay_islemi(UygulamaIc& ic, PencereIc& cagiran, const std::string& islem, const json& a, Yanitlayici y) {
  const auto ad = a.find("event");
  if (ad == a.end() || !ad->is_string() || !olay_adi_gecerli(ad->get<std::string>())) {
    y.reddet("invalid event name");
    return;
  }
  const std::string olay = ad->get<std::string>();
  const json yuk = a.contains("payload") ? a["payload"] : json(nullptr);
  if (islem == "listen") {
    cagiran.dinlenen_olaylar.insert(olay);
    y.coz(a.value("handler", json(nullptr)));
  } else if (islem == "unlisten") {
    y.coz(nullptr);
  } else if (islem == "emit") {
    olay_ilet(ic, "", olay, yuk);
    y.coz(nullptr);
  } else if (islem == "emit_to") {
    const auto hedef = a.find("target");
    if (hedef == a.end() || !hedef->is_string()) {
      y.reddet("invalid event target");
      return;
    }
    olay_ilet(ic, hedef->get<std::string>(), olay, yuk);
    y.coz(nullptr);
  } else {
    y.reddet(islem_yok_hatasi("event", islem));
  }
}

void uygulama_islemi(UygulamaIc& ic, const std::string& islem, Yanitlayici y) {
  const auto& b = ic.baglam;
  if (islem == "name") {
    y.coz(b.paket.ad);
  } else if (islem == "version") {
    const auto& s = b.paket.surum;
    std::string metin = std::to_string(s.major) + "." + std::to_string(s.minor) + "." + std::to_string(s.patch);
    if (!s.on_surum.empty()) metin += "-" + s.on_surum;
    if (!s.yapi.empty()) metin += "+" + s.yapi;
    y.coz(metin);
  } else if (islem == "identifier") {
    y.coz(b.ayarlar.kimlik);
  } else if (islem == "framework_version") {
    y.coz("1.0.0");
  } else if (islem == "bundle_type") {
    y.coz(nullptr);
  } else if (islem == "supports_multiple_windows") {
    y.coz(true);
  } else {
    y.reddet(islem_yok_hatasi("app", islem));
  }
}

void yol_islemi(const std::string& islem, const json& a, Yanitlayici y) {
  namespace fs = std::filesystem;
  auto metin = [&](const char* k) -> std::optional<std::string> {
    const auto it = a.find(k);
    if (it == a.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
  };
  if (islem == "join") {
    const auto it = a.find("paths");
    if (it == a.end() || !it->is_array()) return y.reddet("invalid args `paths` for command `join`");
    fs::path p;
    for (const auto& parca : *it) {
      if (!parca.is_string()) return y.reddet("invalid args `paths` for command `join`");
      p /= parca.get<std::string>();
    }
    return y.coz(p.lexically_normal().string());
  }
  const auto yol = metin("path");
  if (!yol) return y.reddet("invalid args `path` for command `" + islem + "`");
  const fs::path p(*yol);
  if (islem == "basename") return y.coz(p.filename().string());
  if (islem == "dirname") return y.coz(p.parent_path().string());
  if (islem == "extname") {
    const auto u = p.extension().string();
    return u.empty() ? y.reddet("path has no extension") : y.coz(u.substr(1));
  }
  if (islem == "is_absolute") return y.coz(p.is_absolute());
  if (islem == "normalize") return y.coz(p.lexically_normal().string());
  y.reddet(islem_yok_hatasi("path", islem));
}

void gorunum_islemi(UygulamaIc& ic, PencereIc& cagiran, const std::string& islem, Yanitlayici y) {
  if (islem == "get_all_webviews") {
    json liste = json::array();
    for (auto& p : ic.pencereler) {
      if (p->gorunum != nullptr) liste.push_back({{"label", p->ayar.label}, {"windowLabel", p->ayar.label}});
    }
    return y.coz(liste);
  }
  if (cagiran.gorunum == nullptr) return y.reddet("webview not found");
  GtkWidget* g = GTK_WIDGET(cagiran.gorunum);
  const int olcek = gtk_widget_get_scale_factor(g);
  if (islem == "webview_position") return y.coz(konum(0, 0, olcek));
  if (islem == "webview_size") {
    return y.coz(boyut(gtk_widget_get_allocated_width(g), gtk_widget_get_allocated_height(g), olcek));
  }
  y.reddet(islem_yok_hatasi("webview", islem));
}

}  // namespace

void yerlesik_calistir(UygulamaIc& ic, PencereIc& cagiran, const YerlesikIslem& islem, const json& argumanlar,
                       Yanitlayici yanit) {
  const auto& t = islem.tesis;
  if (t == "window") return pencere_islemi(ic, cagiran, islem.islem, argumanlar, std::move(yanit));
  if (t == "event") return olay_islemi(ic, cagiran, islem.islem, argumanlar, std::move(yanit));
  if (t == "app") return uygulama_islemi(ic, islem.islem, std::move(yanit));
  if (t == "path") return yol_islemi(islem.islem, argumanlar, std::move(yanit));
  if (t == "webview") return gorunum_islemi(ic, cagiran, islem.islem, std::move(yanit));
  if (t == "image" || t == "menu" || t == "resources") {
    return yanit.reddet(islem_yok_hatasi(t, islem.islem));
  }
  // Every other facility, tray among them, is not registered in this application.
  yanit.reddet(tesis_yok_hatasi(t));
}

}  // namespace lk::cerceve
