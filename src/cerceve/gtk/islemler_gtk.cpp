// The framework's built-in operations, reached only after the permission check: windows,
// events, the application, paths, web views, images and resource handles. Menus have a file
// of their own (menu_gtk.cpp).
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "cerceve/gtk/islem_ic.hpp"
#include "cerceve/json_sayi.hpp"
#include "cerceve/kanal.hpp"
#include "cerceve/resim.hpp"
#include "cerceve/yollar.hpp"
#include "ortak/os_hatasi.hpp"

namespace lk::cerceve {

using nlohmann::json;

// A key that is present but set to JSON null counts as absent here, so every reader built on `al`
// reports a null argument as a missing one.
bool Argumanlar::var(const char* k) const {
  const auto it = a_.find(k);
  return it != a_.end() && !it->is_null();
}

// For key "width" in operation "new" with cause "x", the text is "invalid args `width` for command
// `new`: x"; every reader of this class formats its errors through this one method.
std::string Argumanlar::hata_metni(const char* k, std::string_view neden) const {
  return "invalid args `" + std::string(k) + "` for command `" + islem_ + "`: " + std::string(neden);
}

// Gives a pointer into the argument object itself, not a copy, so it stays valid only as long as
// that JSON object lives. A missing or null key puts the "missing required key" text inside the
// usual wrapper.
Sonuc<const json*> Argumanlar::al(const char* k) const {
  if (!var(k)) return hata(hata_metni(k, "command " + islem_ + " missing required key " + k));
  return &a_.at(k);
}

// `dogal_sayi` decides what counts as a non-negative integer; whatever it rejects gets the type
// error below. A missing key passes `al`'s error through unchanged.
Sonuc<std::uint64_t> Argumanlar::sira(const char* k) const {
  auto d = al(k);
  if (!d) return hata(d.error());
  const auto n = dogal_sayi(**d);
  if (!n) return hata(hata_metni(k, "invalid type: expected a non-negative integer"));
  return *n;
}

// Built on `sira`, so the type is checked before the range: 4294967295 passes and 4294967296 is
// rejected with the u32 range text.
Sonuc<std::uint32_t> Argumanlar::no(const char* k) const {
  auto d = sira(k);
  if (!d) return hata(d.error());
  if (*d > UINT32_MAX) return hata(hata_metni(k, "invalid value: integer out of range for u32"));
  return static_cast<std::uint32_t>(*d);
}

// Takes any JSON number, integer or floating, and converts it to double.
Sonuc<double> Argumanlar::sayi(const char* k) const {
  auto d = al(k);
  if (!d) return hata(d.error());
  if (!(*d)->is_number()) return hata(hata_metni(k, "invalid type: expected a number"));
  return (*d)->get<double>();
}

Sonuc<bool> Argumanlar::mantik(const char* k) const {
  auto d = al(k);
  if (!d) return hata(d.error());
  if (!(*d)->is_boolean()) return hata(hata_metni(k, "invalid type: expected a boolean"));
  return (*d)->get<bool>();
}

Sonuc<std::string> Argumanlar::metin(const char* k) const {
  auto d = al(k);
  if (!d) return hata(d.error());
  if (!(*d)->is_string()) return hata(hata_metni(k, "invalid type: expected a string"));
  return (*d)->get<std::string>();
}

// An absent, non-string or empty label picks the caller's own window. Labels must match exactly
// and the first match in `ic.pencereler` wins. A window whose GTK pointer has been cleared can
// still be returned, so callers check `pencere` themselves.
PencereIc* pencere_bul(UygulamaIc& ic, PencereIc& cagiran, const json& a, const char* anahtar) {
  const auto etiket = a.find(anahtar);
  if (etiket == a.end() || !etiket->is_string() || etiket->get_ref<const std::string&>().empty()) return &cagiran;
  for (auto& p : ic.pencereler) {
    if (p->ayar.label == etiket->get<std::string>()) return p.get();
  }
  return nullptr;
}

// The early null return matters: windows that have gone keep their entry with `pencere` cleared to
// nullptr, and without it a null widget would match the first such entry.
PencereIc* pencere_ic(UygulamaIc& ic, GtkWidget* pencere) {
  if (pencere == nullptr) return nullptr;
  for (auto& p : ic.pencereler) {
    if (p->pencere == pencere) return p.get();
  }
  return nullptr;
}

// Sends to every window with that label whose web view still exists. The call is asynchronous,
// passes no callback, and nothing reports whether the page received the message.
void kanala_gonder(UygulamaIc& ic, const std::string& etiket, std::uint32_t kanal, const json& yuk) {
  for (auto& p : ic.pencereler) {
    if (p->gorunum == nullptr || p->ayar.label != etiket) continue;
    // The message travels as a JSON string argument, never as script text built from data.
    GVariantBuilder b;
    // The single "ileti" entry of this dictionary becomes a variable with that name inside the
    // function body passed below, which is how the function body reads the text.
    g_variant_builder_init(&b, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&b, "{sv}", "ileti", g_variant_new_string(kanal_metni(kanal, yuk).c_str()));
    webkit_web_view_call_async_javascript_function(
        p->gorunum, "if (window.__CERCEVE_KANAL__) window.__CERCEVE_KANAL__(JSON.parse(ileti));", -1,
        g_variant_builder_end(&b), nullptr, nullptr, nullptr, nullptr, nullptr);
  }
}

namespace {

// Turns logical GTK units into physical pixels: 800×600 at scale 2 becomes
// {"width":1600,"height":1200}. `konum` scales a position the same way.
json boyut(int en, int boy, int olcek) { return {{"width", en * olcek}, {"height", boy * olcek}}; }
json konum(int x, int y, int olcek) { return {{"x", x * olcek}, {"y", y * olcek}}; }

// A monitor as the page sees it, in physical pixels: its name (the model the display reports),
// its whole area, the area left for windows, and its scale.
nlohmann::ordered_json ekran_bilgisi(GdkMonitor* m) {
  // GDK gives the scale as an integer, so every value here is a whole multiple; `scaleFactor` is
  // sent as a double only for the page's number type.
  const int olcek = gdk_monitor_get_scale_factor(m);
  GdkRectangle alan{}, is_alani{};
  gdk_monitor_get_geometry(m, &alan);
  gdk_monitor_get_workarea(m, &is_alani);
  const char* model = gdk_monitor_get_model(m);
  // Becomes JSON null when the display reports no model.
  return {{"name", model != nullptr ? json(model) : json(nullptr)},
          {"size", boyut(alan.width, alan.height, olcek)},
          {"position", konum(alan.x, alan.y, olcek)},
          {"workArea", {{"position", konum(is_alani.x, is_alani.y, olcek)},
                        {"size", boyut(is_alani.width, is_alani.height, olcek)}}},
          {"scaleFactor", static_cast<double>(olcek)}};
}

// A missing monitor reaches the page as null, not as an error.
nlohmann::ordered_json ekran_ya_da_bos(GdkMonitor* m) {
  return m != nullptr ? ekran_bilgisi(m) : nlohmann::ordered_json(nullptr);
}

// The monitor whose area (in physical pixels) holds the point, or nullptr.
GdkMonitor* noktadaki_ekran(GdkDisplay* ekran, double x, double y) {
  // The point is in physical pixels, so each monitor's logical geometry is scaled by its own
  // factor before the test. The ranges are half-open: with a 1920-wide monitor at x 0 and scale 1,
  // x=1920 is not inside it. The first monitor in display order that holds the point wins.
  for (int i = 0; i < gdk_display_get_n_monitors(ekran); ++i) {
    GdkMonitor* m = gdk_display_get_monitor(ekran, i);
    const int olcek = gdk_monitor_get_scale_factor(m);
    GdkRectangle r{};
    gdk_monitor_get_geometry(m, &r);
    if (x >= r.x * olcek && x < (r.x + r.width) * olcek && y >= r.y * olcek && y < (r.y + r.height) * olcek) return m;
  }
  return nullptr;
}

// Dark when the desktop asks applications for their dark variant or its theme is a dark one.
const char* tema(GtkWidget* w) {
  // Both settings are read in one call. The theme name string belongs to this function and is
  // freed below once the suffix test is done. "Adwaita-dark" gives dark; "Adwaita" gives light
  // unless dark is preferred. The suffix test is case-sensitive and limited to the three endings
  // listed.
  GtkSettings* ayar = gtk_widget_get_settings(w);
  gboolean koyu_tercih = FALSE;
  gchar* ad = nullptr;
  g_object_get(ayar, "gtk-application-prefer-dark-theme", &koyu_tercih, "gtk-theme-name", &ad, nullptr);
  const std::string_view tema_adi = ad != nullptr ? ad : "";
  const bool koyu = koyu_tercih || tema_adi.ends_with("-dark") || tema_adi.ends_with("-Dark") ||
                    tema_adi.ends_with("-Darker");
  g_free(ad);
  return koyu ? "dark" : "light";
}

// A window with no GdkWindow yet, one not realized, reports every state flag as false.
bool durum_bayragi(GtkWidget* w, GdkWindowState bayrak) {
  GdkWindow* g = gtk_widget_get_window(w);
  return g != nullptr && (gdk_window_get_state(g) & bayrak) != 0;
}

// A label with no window and a window whose GTK widget has already gone give the same "window not
// found".
void pencere_islemi(UygulamaIc& ic, PencereIc& cagiran, const std::string& islem, const json& a, Yanitlayici y) {
  PencereIc* p = pencere_bul(ic, cagiran, a);
  if (p == nullptr || p->pencere == nullptr) {
    y.reddet("window not found");
    return;
  }
  GtkWindow* w = GTK_WINDOW(p->pencere);
  // Read once; every size, position and cursor answer below is multiplied by this window's factor.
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
    // The pointer position is read in root coordinates for the drag. The button state is then read
    // against this window.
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
      // Maximizes or unmaximizes depending on the window's current state; the caller gets no
      // answer saying which happened.
      if (gtk_window_is_maximized(w)) gtk_window_unmaximize(w); else gtk_window_maximize(w);
    }
    y.coz(nullptr);
  } else if (islem == "get_all_windows") {
    // Lists the labels of live windows in the order of `ic.pencereler`; windows that have gone are
    // skipped.
    json etiketler = json::array();
    for (auto& q : ic.pencereler) {
      if (q->pencere != nullptr) etiketler.push_back(q->ayar.label);
    }
    y.coz(etiketler);
  } else if (islem == "title") {
    const char* t = gtk_window_get_title(w);
    // A window with no title answers with an empty string, never null.
    y.coz(t ? t : "");
  } else if (islem == "scale_factor") {
    y.coz(olcek);
  } else if (islem == "inner_size") {
    // The inner size is the window widget's allocation; the outer size below asks the window
    // manager through `gtk_window_get_size`. Both are scaled.
    y.coz(boyut(gtk_widget_get_allocated_width(p->pencere), gtk_widget_get_allocated_height(p->pencere), olcek));
  } else if (islem == "outer_size") {
    int en = 0, boy = 0;
    gtk_window_get_size(w, &en, &boy);
    y.coz(boyut(en, boy, olcek));
  } else if (islem == "inner_position" || islem == "outer_position") {
    // Both position operations give the same answer: the window's position as GTK reports it.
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
    // Comes from the window settings, not from GTK. This is the same condition
    // `internal_toggle_maximize` tests, so the page's answer matches what the toggle will do.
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
  } else if (islem == "current_monitor") {
    GdkWindow* g = gtk_widget_get_window(p->pencere);
    // Null when the window is not yet realized.
    y.coz(ekran_ya_da_bos(g != nullptr ? gdk_display_get_monitor_at_window(gtk_widget_get_display(p->pencere), g)
                                       : nullptr));
  } else if (islem == "primary_monitor") {
    y.coz(ekran_ya_da_bos(gdk_display_get_primary_monitor(gtk_widget_get_display(p->pencere))));
  } else if (islem == "available_monitors") {
    GdkDisplay* ekran = gtk_widget_get_display(p->pencere);
    nlohmann::ordered_json liste = nlohmann::ordered_json::array();
    // Lists monitors in display index order, each described in full.
    for (int i = 0; i < gdk_display_get_n_monitors(ekran); ++i) {
      liste.push_back(ekran_bilgisi(gdk_display_get_monitor(ekran, i)));
    }
    y.coz(liste);
  } else if (islem == "monitor_from_point") {
    // "y" is read only when "x" succeeded; otherwise `yy` carries x's error, so the first bad key
    // is the one reported.
    const Argumanlar arg(a, islem);
    const auto x = arg.sayi("x");
    const auto yy = x ? arg.sayi("y") : x;
    if (!yy) return y.reddet(yy.error());
    y.coz(ekran_ya_da_bos(noktadaki_ekran(gtk_widget_get_display(p->pencere), *x, *yy)));
  } else if (islem == "cursor_position") {
    GdkDevice* isaretci = gdk_seat_get_pointer(gdk_display_get_default_seat(gtk_widget_get_display(p->pencere)));
    double x = 0, yy = 0;
    gdk_device_get_position_double(isaretci, nullptr, &x, &yy);
    // Root coordinates scaled by this window's factor; unlike the other positions these may be
    // fractional.
    y.coz({{"x", x * olcek}, {"y", yy * olcek}});
  } else if (islem == "theme") {
    y.coz(tema(p->pencere));
  } else if (islem == "activity_name" || islem == "scene_identifier") {
    // The activity (Android) and the scene (iOS) exist only on mobile systems.
    y.reddet("plugin:window|" + islem + " is not supported on this platform");
  } else {
    y.reddet(islem_yok_hatasi("window", islem));
  }
}

// The event name is checked before the operation is dispatched, so even an unknown operation with
// a bad name answers "invalid event name".
void olay_islemi(UygulamaIc& ic, const std::string& islem, const json& a, Yanitlayici y) {
  const auto ad = a.find("event");
  if (ad == a.end() || !ad->is_string() || !olay_adi_gecerli(ad->get<std::string>())) {
    y.reddet("invalid event name");
    return;
  }
  const std::string olay = ad->get<std::string>();
  // A missing payload is sent as null.
  const json yuk = a.contains("payload") ? a["payload"] : json(nullptr);
  if (islem == "listen") {
    // Nothing is stored on this side: `listen` only echoes the handler back (null when absent),
    // and `unlisten` has nothing to undo.
    y.coz(a.value("handler", json(nullptr)));
  } else if (islem == "unlisten") {
    y.coz(nullptr);
  } else if (islem == "emit") {
    // An empty target makes `olay_ilet` deliver to every window that has a web view.
    olay_ilet(ic, "", olay, yuk);
    y.coz(nullptr);
  } else if (islem == "emit_to") {
    const auto hedef = a.find("target");
    // Any string is accepted as a target, including an empty one, which then reaches every window
    // just like `emit`.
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

void uygulama_islemi(UygulamaIc& ic, PencereIc& cagiran, const std::string& islem, const json& a, Yanitlayici y) {
  const auto& b = ic.baglam;
  const Argumanlar arg(a, islem);
  if (islem == "name") {
    y.coz(b.paket.ad);
  } else if (islem == "version") {
    // With version 1.2.3, pre-release "beta.1" and build "7", the text is "1.2.3-beta.1+7"; an
    // empty part is left out together with its separator.
    const auto& s = b.paket.surum;
    std::string metin = std::to_string(s.ana) + "." + std::to_string(s.ara) + "." + std::to_string(s.yama);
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
  } else if (islem == "register_listener") {
    // The page's listeners of application-level events, kept per web view. A desktop raises
    // none of the events they are for (the back button is Android's), so they only wait.
    const auto olay = arg.metin("event");
    if (!olay) return y.reddet(olay.error());
    const auto isleyici = arg.al("handler");
    if (!isleyici) return y.reddet(isleyici.error());
    // `kanal_no` decides which handler forms name a channel; anything else is refused, and the
    // error text quotes the handler's JSON.
    const auto kanal = kanal_no(**isleyici);
    if (!kanal) return y.reddet(arg.hata_metni("handler", "invalid channel: " + (*isleyici)->dump()));
    // A multimap, so the same event and channel can be registered more than once.
    cagiran.uygulama_dinleyicileri.emplace(*olay, *kanal);
    y.coz(nullptr);
  } else if (islem == "remove_listener") {
    const auto olay = arg.metin("event");
    // The channel is read only when the event name is valid; otherwise the event's error is
    // carried forward.
    const auto kanal = olay ? arg.no("channelId") : Sonuc<std::uint32_t>(hata(olay.error()));
    if (!kanal) return y.reddet(kanal.error());
    auto [bas, son] = cagiran.uygulama_dinleyicileri.equal_range(*olay);
    // Removes only the first matching pair, so a channel registered twice needs two removals.
    for (auto it = bas; it != son; ++it) {
      if (it->second == *kanal) {
        cagiran.uygulama_dinleyicileri.erase(it);
        break;
      }
    }
    // Removing a listener that is not there is no error: the page may ask twice.
    y.coz(nullptr);
  } else {
    y.reddet(islem_yok_hatasi("app", islem));
  }
}

void yol_islemi(UygulamaIc& ic, const std::string& islem, const json& a, Yanitlayici y) {
  namespace fs = std::filesystem;
  const Argumanlar arg(a, islem);
  // The number must be a JSON integer; `temel_klasor` maps it to a folder for this application's
  // identifier and program name.
  if (islem == "resolve_directory") {
    const auto numara = arg.al("directory");
    if (!numara) return y.reddet(numara.error());
    if (!(*numara)->is_number_integer()) return y.reddet(arg.hata_metni("directory", "expected a base directory number"));
    auto klasor = temel_klasor((*numara)->get<long long>(), yol_ortami(ic.baglam.ayarlar.kimlik, ic.baglam.paket.program_adi));
    if (!klasor) return y.reddet(klasor.error());
    // std::filesystem's `/=` replaces the base when the added path is absolute, so "path" set to
    // "/tmp" gives "/tmp".
    if (arg.var("path")) {
      const auto alt = arg.metin("path");
      if (!alt) return y.reddet(alt.error());
      *klasor /= *alt;
    }
    return y.coz(klasor->string());
  }
  if (islem == "resolve") {
    const auto liste = arg.al("paths");
    if (!liste) return y.reddet(liste.error());
    if (!(*liste)->is_array()) return y.reddet(arg.hata_metni("paths", "invalid type: expected a sequence"));
    // Every element is checked to be a string before anything is resolved. The pieces are then
    // resolved against the current working directory.
    std::vector<std::string> parcalar;
    for (const auto& p : **liste) {
      if (!p.is_string()) return y.reddet(arg.hata_metni("paths", "invalid type: expected a string"));
      parcalar.push_back(p.get<std::string>());
    }
    std::error_code hata_kodu;
    const fs::path calisma = fs::current_path(hata_kodu);
    if (hata_kodu) return y.reddet("failed to read the current directory: " + os_hata_metni(hata_kodu));
    return y.coz(yollari_coz(calisma, parcalar).string());
  }
  // These remaining operations use short error texts with no cause, so a non-string value is
  // treated the same as a missing one.
  auto metin = [&](const char* k) -> std::optional<std::string> {
    const auto it = a.find(k);
    if (it == a.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
  };
  if (islem == "join") {
    const auto it = a.find("paths");
    if (it == a.end() || !it->is_array()) return y.reddet("invalid args `paths` for command `join`");
    // An absolute piece drops everything before it: ["a","/b","c"] gives "/b/c".
    // `lexically_normal` then folds "." and "..", and an empty list answers with an empty string.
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
  // These follow std::filesystem: for "a/b/" the basename is empty and the dirname is "a/b".
  if (islem == "basename") return y.coz(p.filename().string());
  if (islem == "dirname") return y.coz(p.parent_path().string());
  if (islem == "extname") {
    // The extension keeps its dot, which `substr(1)` removes: "x.tar.gz" gives "gz". A name like
    // ".bashrc" has no extension and is refused.
    const auto u = p.extension().string();
    return u.empty() ? y.reddet("path has no extension") : y.coz(u.substr(1));
  }
  if (islem == "is_absolute") return y.coz(p.is_absolute());
  if (islem == "normalize") return y.coz(p.lexically_normal().string());
  y.reddet(islem_yok_hatasi("path", islem));
}

void gorunum_islemi(UygulamaIc& ic, PencereIc& cagiran, const std::string& islem, Yanitlayici y) {
  // The developer tools stay off, as the windows' settings have it: the toggle is answered and
  // changes nothing.
  if (islem == "internal_toggle_devtools") return y.coz(nullptr);
  // Gives one entry per window that has a live view, the window's label serving as both the view's
  // label and its window's label.
  if (islem == "get_all_webviews") {
    json liste = json::array();
    for (auto& p : ic.pencereler) {
      if (p->gorunum != nullptr) liste.push_back({{"label", p->ayar.label}, {"windowLabel", p->ayar.label}});
    }
    return y.coz(liste);
  }
  // Every operation past this point acts only on the caller's own view.
  if (cagiran.gorunum == nullptr) return y.reddet("webview not found");
  GtkWidget* g = GTK_WIDGET(cagiran.gorunum);
  const int olcek = gtk_widget_get_scale_factor(g);
  // Always reported at 0,0 in the window, whatever the layout.
  if (islem == "webview_position") return y.coz(konum(0, 0, olcek));
  if (islem == "webview_size") {
    return y.coz(boyut(gtk_widget_get_allocated_width(g), gtk_widget_get_allocated_height(g), olcek));
  }
  y.reddet(islem_yok_hatasi("webview", islem));
}

nlohmann::ordered_json boyut_bilgisi(const Simge& s) { return {{"width", s.genislik}, {"height", s.yukseklik}}; }

void resim_islemi(PencereIc& cagiran, const std::string& islem, const json& a, Yanitlayici y) {
  const Argumanlar arg(a, islem);
  // Stores the image, shared and const, in the caller's resource table and answers with the handle
  // `ekle` returns; a failed decode or build is refused with its own text.
  auto ekle = [&](Sonuc<Simge> r) {
    if (!r) return y.reddet(r.error());
    y.coz(cagiran.kaynaklar.ekle(std::make_shared<const Simge>(std::move(*r))));
  };
  if (islem == "new") {
    const auto rgba = arg.al("rgba");
    // Each key is read only when the one before succeeded, so the first failure is the one
    // reported. The bytes of "rgba" are converted only after width and height have been read.
    const auto en = rgba ? arg.no("width") : Sonuc<std::uint32_t>(hata(rgba.error()));
    const auto boy = en ? arg.no("height") : en;
    if (!boy) return y.reddet(boy.error());
    auto baytlar = bayt_dizisi(**rgba);
    if (!baytlar) return y.reddet(arg.hata_metni("rgba", baytlar.error()));
    return ekle(resim_olustur(std::move(*baytlar), *en, *boy));
  }
  if (islem == "from_bytes") {
    const auto d = arg.al("bytes");
    if (!d) return y.reddet(d.error());
    auto baytlar = bayt_dizisi(**d);
    if (!baytlar) return y.reddet(arg.hata_metni("bytes", baytlar.error()));
    return ekle(resim_coz(*baytlar));
  }
  if (islem == "from_path") {
    const auto yol = arg.metin("path");
    if (!yol) return y.reddet(yol.error());
    return ekle(resim_dosyadan(*yol));
  }
  // Every other operation needs a handle. An unknown operation with a bad "rid" therefore reports
  // the handle's error, not "unknown operation".
  const auto no = arg.no("rid");
  if (!no) return y.reddet(no.error());
  const auto resim = cagiran.kaynaklar.resim(*no);
  if (!resim) return y.reddet(resim.error());
  if (islem == "rgba") return y.coz((*resim)->rgba);
  if (islem == "size") return y.coz(boyut_bilgisi(**resim));
  y.reddet(islem_yok_hatasi("image", islem));
}

void kaynak_islemi(PencereIc& cagiran, const std::string& islem, const json& a, Yanitlayici y) {
  if (islem != "close") return y.reddet(islem_yok_hatasi("resources", islem));
  const auto no = Argumanlar(a, islem).no("rid");
  if (!no) return y.reddet(no.error());
  // Closing a handle that is unknown or already closed is refused with the table's own error text.
  if (auto k = cagiran.kaynaklar.kapat(*no); !k) return y.reddet(k.error());
  y.coz(nullptr);
}

}  // namespace

// The facility string picks exactly one handler, and the reply is moved into it; each handler
// answers or refuses through that reply itself.
void yerlesik_calistir(UygulamaIc& ic, PencereIc& cagiran, const YerlesikIslem& islem, const json& argumanlar,
                       Yanitlayici yanit) {
  const auto& t = islem.tesis;
  if (t == "window") return pencere_islemi(ic, cagiran, islem.islem, argumanlar, std::move(yanit));
  if (t == "event") return olay_islemi(ic, islem.islem, argumanlar, std::move(yanit));
  if (t == "app") return uygulama_islemi(ic, cagiran, islem.islem, argumanlar, std::move(yanit));
  if (t == "path") return yol_islemi(ic, islem.islem, argumanlar, std::move(yanit));
  if (t == "webview") return gorunum_islemi(ic, cagiran, islem.islem, std::move(yanit));
  if (t == "image") return resim_islemi(cagiran, islem.islem, argumanlar, std::move(yanit));
  if (t == "menu") return menu_islemi(ic, cagiran, islem.islem, argumanlar, std::move(yanit));
  if (t == "resources") return kaynak_islemi(cagiran, islem.islem, argumanlar, std::move(yanit));
  // Every other facility, tray among them, is not registered in this application.
  yanit.reddet(tesis_yok_hatasi(t));
}

}  // namespace lk::cerceve
