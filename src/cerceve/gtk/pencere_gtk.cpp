// The embedded page's scheme and the windows that show it.
#include <libsoup/soup.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "cerceve/gtk/ic.hpp"

namespace lk::cerceve {

namespace {

// Serves the embedded page through its own URI scheme inside an ephemeral WebKit context and
// builds the application's GTK windows around web views of that page. sema_kaydet must run before
// any window is made, since each view uses ic.web_baglami. pencereleri_kur then creates the
// configured windows once, and the setting callbacks hold pointers to each PencereIc, so that
// object must stay put while its window lives. A policy handler keeps every view on the embedded
// page, and yok_edildi clears the window and view pointers when a window is destroyed, which other
// code tests before use.
void yanitla(WebKitURISchemeRequest* istek, const UygulamaIc& ic, guint durum, std::string govde,
             std::string_view tur) {
  // The body is copied into the GBytes, so the string can go once this returns.
  GBytes* baytlar = g_bytes_new(govde.data(), govde.size());
  GInputStream* akis = g_memory_input_stream_new_from_bytes(baytlar);
  WebKitURISchemeResponse* yanit = webkit_uri_scheme_response_new(akis, static_cast<gint64>(govde.size()));
  // Any status but 200 is reported as "Not Found"; only 200 and 404 are used here.
  webkit_uri_scheme_response_set_status(yanit, durum, durum == 200 ? "OK" : "Not Found");
  const std::string tur_metni(tur);
  webkit_uri_scheme_response_set_content_type(yanit, tur_metni.c_str());
  // Headers given to the response replace the type set above: it goes into them as well.
  SoupMessageHeaders* basliklar = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(basliklar, "Content-Type", tur_metni.c_str());
  // Every response, a 404 included, carries the application's content security policy.
  soup_message_headers_append(basliklar, "Content-Security-Policy", ic.politika.c_str());
  webkit_uri_scheme_response_set_http_headers(yanit, basliklar);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(istek, yanit);
  // The request now holds the response, so the local references are dropped.
  g_object_unref(yanit);
  g_object_unref(akis);
  g_bytes_unref(baytlar);
}

void sayfa_istegi(WebKitURISchemeRequest* istek, gpointer veri) {
  const auto& ic = *static_cast<const UygulamaIc*>(veri);
  const char* yol = webkit_uri_scheme_request_get_path(istek);
  // Percent escapes are decoded, so "/a%20b.html" is looked up as "/a b.html". GLib returns null
  // for an invalid escape, which falls through to the 404.
  char* cozulmus = g_uri_unescape_string(yol ? yol : "", nullptr);
  const GomuluDosya* dosya = cozulmus ? dosya_bul(*ic.baglam.sayfa, cozulmus) : nullptr;
  const std::string anahtar = cozulmus ? cozulmus : "";
  g_free(cozulmus);
  if (dosya != nullptr) {
    if (auto icerik = dosya_ac(*dosya)) {
      // The content type comes from the decoded path.
      yanitla(istek, ic, 200, std::move(*icerik), icerik_turu(anahtar));
      return;
    }
  }
  // A missing file and one that fails to open both get an empty 404.
  yanitla(istek, ic, 404, "", "text/plain");
}

// Only the embedded page may be shown, in any frame; nothing opens a new window.
gboolean karar_ver(WebKitWebView*, WebKitPolicyDecision* karar, WebKitPolicyDecisionType tur, gpointer) {
  if (tur == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    webkit_policy_decision_ignore(karar);
    return TRUE;
  }
  if (tur == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
    WebKitNavigationAction* eylem =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(karar));
    const char* adres = webkit_uri_request_get_uri(webkit_navigation_action_get_request(eylem));
    if (adres == nullptr || !sayfa_adresi_mi(adres)) {
      webkit_policy_decision_ignore(karar);
      return TRUE;
    }
  }
  // Other decisions, such as responses, get WebKit's default handling.
  return FALSE;
}

// Window-manager functions: everything but what the settings take away.
void islevleri_ayarla(GtkWidget* pencere, gpointer veri) {
  const auto& a = static_cast<PencereIc*>(veri)->ayar;
  int kisit = 0;
  // Resizing is off, so maximizing goes too: the Maximize menu item applies the same two settings.
  if (!a.resizable) kisit |= GDK_FUNC_RESIZE;
  if (!a.maximizable || !a.resizable) kisit |= GDK_FUNC_MAXIMIZE;
  if (!a.minimizable) kisit |= GDK_FUNC_MINIMIZE;
  if (!a.closable) kisit |= GDK_FUNC_CLOSE;
  if (kisit != 0) {
    // With GDK_FUNC_ALL set, the other bits name the functions taken away. When nothing is
    // restricted the window manager's defaults stay untouched.
    gdk_window_set_functions(gtk_widget_get_window(pencere), static_cast<GdkWMFunction>(GDK_FUNC_ALL | kisit));
  }
}

gboolean silme_istegi(GtkWidget*, GdkEvent*, gpointer veri) {
  // Returning TRUE stops the close, so a window that is not closable stays open through any path
  // that emits delete-event.
  return static_cast<PencereIc*>(veri)->ayar.closable ? FALSE : TRUE;
}

void yok_edildi(GtkWidget*, gpointer veri) {
  auto* p = static_cast<PencereIc*>(veri);
  // The PencereIc stays in the list; only its widgets are gone.
  p->pencere = nullptr;
  p->gorunum = nullptr;
}

}  // namespace

void sema_kaydet(UygulamaIc& ic) {
  // An ephemeral context: the page keeps no cookies, cache or storage on disk.
  ic.web_baglami = webkit_web_context_new_ephemeral();
  // The request handler gets &ic, so the application state must outlive the context.
  webkit_web_context_register_uri_scheme(ic.web_baglami, std::string(SAYFA_SEMASI).c_str(), sayfa_istegi, &ic,
                                         nullptr);
  WebKitSecurityManager* guvenlik = webkit_web_context_get_security_manager(ic.web_baglami);
  // Marked secure, the page's scheme counts as a secure origin.
  webkit_security_manager_register_uri_scheme_as_secure(guvenlik, std::string(SAYFA_SEMASI).c_str());
}

Sonuc<void> pencere_olustur(UygulamaIc& ic, PencereIc& p) {
  const auto& a = p.ayar;
  // The size must be finite and between 1 and 32767 on each side; it is rounded, so 800.6 becomes
  // 801.
  if (!std::isfinite(a.width) || !std::isfinite(a.height) || a.width < 1.0 || a.height < 1.0 ||
      a.width > 32767.0 || a.height > 32767.0) {
    std::ostringstream m;
    m << "invalid size " << a.width << "x" << a.height << " for window " << a.label;
    return hata(m.str());
  }
  if (a.url.empty()) return hata("window " + a.label + " has no page");
  const int en = static_cast<int>(std::lround(a.width));
  const int boy = static_cast<int>(std::lround(a.height));

  GtkWidget* w = gtk_application_window_new(ic.uygulama);
  // Set before pencere_eylemlerini_kur, which works on the window in p.
  p.pencere = w;
  pencere_eylemlerini_kur(p);
  gtk_window_set_title(GTK_WINDOW(w), a.title.c_str());
  gtk_window_set_decorated(GTK_WINDOW(w), a.decorations ? TRUE : FALSE);
  gtk_window_set_resizable(GTK_WINDOW(w), a.resizable ? TRUE : FALSE);
  gtk_window_set_default_size(GTK_WINDOW(w), en, boy);
  if (a.center) gtk_window_set_position(GTK_WINDOW(w), GTK_WIN_POS_CENTER);
  if (a.always_on_top) gtk_window_set_keep_above(GTK_WINDOW(w), TRUE);
  if (a.always_on_bottom) gtk_window_set_keep_below(GTK_WINDOW(w), TRUE);
  if (a.transparent) {
    if (GdkVisual* gorsel = gdk_screen_get_rgba_visual(gtk_widget_get_screen(w))) gtk_widget_set_visual(w, gorsel);
    gtk_widget_set_app_paintable(w, TRUE);
  }
  if (GdkPixbuf* simge = resim_pixbuf(ic.baglam.pencere_simgesi)) {
    gtk_window_set_icon(GTK_WINDOW(w), simge);
    g_object_unref(simge);
  }
  // The window-manager functions can only be set once a GdkWindow exists, hence at realize.
  g_signal_connect(w, "realize", G_CALLBACK(islevleri_ayarla), &p);
  g_signal_connect(w, "delete-event", G_CALLBACK(silme_istegi), &p);
  g_signal_connect(w, "destroy", G_CALLBACK(yok_edildi), &p);

  WebKitUserContentManager* icerik = webkit_user_content_manager_new();
  kopru_bagla(p, icerik);
  GtkWidget* gorunum = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", ic.web_baglami,
                                               "user-content-manager", icerik, nullptr));
  // The view holds its own reference to the content manager.
  g_object_unref(icerik);
  p.gorunum = WEBKIT_WEB_VIEW(gorunum);
  if (a.transparent) {
    const GdkRGBA seffaf{0.0, 0.0, 0.0, 0.0};
    webkit_web_view_set_background_color(p.gorunum, &seffaf);
  }
  // A window the user cannot resize keeps exactly its configured size.
  if (!a.resizable) gtk_widget_set_size_request(gorunum, en, boy);
  g_signal_connect(gorunum, "decide-policy", G_CALLBACK(karar_ver), nullptr);
  gtk_container_add(GTK_CONTAINER(w), gorunum);
  webkit_web_view_load_uri(p.gorunum, sayfa_adresi(a.url).c_str());

  // Requested before showing, these take effect when the window is mapped.
  if (a.maximized) gtk_window_maximize(GTK_WINDOW(w));
  if (a.fullscreen) gtk_window_fullscreen(GTK_WINDOW(w));
  if (a.visible) {
    gtk_widget_show_all(w);
    if (a.focus) gtk_window_present(GTK_WINDOW(w));
  } else {
    // A hidden window still shows its view, so showing the window later shows the page too.
    gtk_widget_show(gorunum);
  }
  return {};
}

void pencereleri_kur(UygulamaIc& ic) {
  // Runs once; later calls do nothing.
  if (ic.pencereler_kuruldu) return;
  ic.pencereler_kuruldu = true;
  for (auto& p : ic.pencereler) {
    // Windows whose create setting is false are skipped and left for later.
    if (!p->ayar.create) continue;
    if (auto s = pencere_olustur(ic, *p); !s) {
      std::fprintf(stderr, "Failed to setup app: %s\n", s.error().c_str());
      std::fflush(stderr);
      // A window that cannot be made ends the process after reporting why.
      std::abort();
    }
  }
  ic.olay_bildir({OlayTuru::Hazirlandi, {}});
}

}  // namespace lk::cerceve
