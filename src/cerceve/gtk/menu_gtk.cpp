// The menu facility on GTK: the page's menus as resources, shown as a context menu on a window
// (GtkMenu), as the application's menu (the GtkApplication's menu bar model, which a desktop
// that shows application menus shows) and as a window's menu (a menu bar above the page of a
// window with a frame; a frameless window draws its own chrome and shows none).
#include <tuple>
#include <utility>

#include "cerceve/gtk/islem_ic.hpp"
#include "cerceve/kanal.hpp"
#include "cerceve/resim.hpp"

namespace lk::cerceve {

namespace {

using nlohmann::json;
using Oge = std::shared_ptr<MenuOgesi>;

// Turns the page's menu items into GTK menus and carries out the page's menu operations on them. A
// context menu is built as fresh GtkMenu widgets each time it pops up. The application menu and
// windows' own menus are GMenu models with one application action per item, made again whole by
// menuleri_yenile, which first removes the actions and accelerators of the previous build. Each
// widget or action holds a SecimVerisi that shares the item, so choosing it reaches secildi, which
// either runs a platform action or sends to the item's channel. Operations that change items queue
// a single rebuild for the next idle turn through menuleri_yenile_sonra, guarded by the
// menu_yenilenecek flag.
MenuBaglami baglam_icin(UygulamaIc& ic, PencereIc& p) {
  const auto& s = ic.baglam.paket.surum;
  return {p.kaynaklar, ic.menu_kimlikleri, ic.baglam.paket.ad,
          std::to_string(s.ana) + "." + std::to_string(s.ara) + "." + std::to_string(s.yama), p.ayar.label};
}

// ---- what an item does when it is chosen ----

void hakkinda_goster(UygulamaIc& ic, PencereIc* p, const HakkindaBilgisi& h) {
  // The dialog is not modal and is owned by no one here; the response handler below destroys it on
  // any response, including closing it.
  GtkWidget* d = gtk_about_dialog_new();
  GtkAboutDialog* a = GTK_ABOUT_DIALOG(d);
  // Without a name of its own, the dialog shows the package name.
  gtk_about_dialog_set_program_name(a, (h.ad ? *h.ad : ic.baglam.paket.ad).c_str());
  if (h.surum) gtk_about_dialog_set_version(a, h.surum->c_str());
  if (h.aciklama) gtk_about_dialog_set_comments(a, h.aciklama->c_str());
  if (h.telif) gtk_about_dialog_set_copyright(a, h.telif->c_str());
  if (h.lisans) gtk_about_dialog_set_license(a, h.lisans->c_str());
  if (h.web_sitesi) gtk_about_dialog_set_website(a, h.web_sitesi->c_str());
  if (h.web_sitesi_etiketi) gtk_about_dialog_set_website_label(a, h.web_sitesi_etiketi->c_str());
  if (!h.yazarlar.empty()) {
    // GTK wants a null-terminated array of C strings; the pointers stay valid because h.yazarlar
    // is not touched until the call returns.
    std::vector<const char*> adlar;
    for (const auto& y : h.yazarlar) adlar.push_back(y.c_str());
    adlar.push_back(nullptr);
    gtk_about_dialog_set_authors(a, adlar.data());
  }
  // The item's own image, or else the window icon, is the logo. The dialog keeps its own
  // reference, so the pixbuf made here is released right away.
  if (GdkPixbuf* logo = resim_pixbuf(h.simge ? *h.simge : ic.baglam.pencere_simgesi)) {
    gtk_about_dialog_set_logo(a, logo);
    g_object_unref(logo);
  }
  if (p != nullptr && p->pencere != nullptr) gtk_window_set_transient_for(GTK_WINDOW(d), GTK_WINDOW(p->pencere));
  g_signal_connect(d, "response", G_CALLBACK(+[](GtkDialog* dd, gint, gpointer) { gtk_widget_destroy(GTK_WIDGET(dd)); }),
                   nullptr);
  gtk_widget_show(d);
}

// The platform's own action of a predefined item, on the window `p` (the one the menu belongs
// to, or the active one).
void hazir_calistir(UygulamaIc& ic, PencereIc* p, const MenuOgesi& o) {
  // Editing commands act on the page of window p; with no window or page they do nothing.
  auto duzenle = [&](const char* komut) {
    if (p != nullptr && p->gorunum != nullptr) webkit_web_view_execute_editing_command(p->gorunum, komut);
  };
  GtkWindow* w = (p != nullptr && p->pencere != nullptr) ? GTK_WINDOW(p->pencere) : nullptr;
  switch (o.hazir) {
    case HazirOge::Copy: return duzenle(WEBKIT_EDITING_COMMAND_COPY);
    case HazirOge::Cut: return duzenle(WEBKIT_EDITING_COMMAND_CUT);
    case HazirOge::Paste: return duzenle(WEBKIT_EDITING_COMMAND_PASTE);
    case HazirOge::SelectAll: return duzenle(WEBKIT_EDITING_COMMAND_SELECT_ALL);
    case HazirOge::Undo: return duzenle(WEBKIT_EDITING_COMMAND_UNDO);
    case HazirOge::Redo: return duzenle(WEBKIT_EDITING_COMMAND_REDO);
    case HazirOge::Minimize:
      // Like Maximize below, this follows the settings that islevleri_ayarla in pencere_gtk.cpp
      // uses to take functions from the window manager.
      if (w != nullptr && p->ayar.minimizable) gtk_window_iconify(w);
      return;
    case HazirOge::Maximize:
      // What the window's settings forbid, the menu does not do either.
      if (w != nullptr && p->ayar.resizable && p->ayar.maximizable) {
        // Toggles: a maximized window is restored, any other is maximized.
        if (gtk_window_is_maximized(w)) gtk_window_unmaximize(w); else gtk_window_maximize(w);
      }
      return;
    case HazirOge::Fullscreen:
      if (w != nullptr) {
        GdkWindow* g = gtk_widget_get_window(p->pencere);
        // An unrealized window has no GdkWindow; it is then taken as not fullscreen and goes
        // fullscreen.
        if (g != nullptr && (gdk_window_get_state(g) & GDK_WINDOW_STATE_FULLSCREEN) != 0) {
          gtk_window_unfullscreen(w);
        } else {
          gtk_window_fullscreen(w);
        }
      }
      return;
    case HazirOge::Hide:
      if (w != nullptr) gtk_widget_hide(p->pencere);
      return;
    case HazirOge::CloseWindow:
      // gtk_window_close emits delete-event, so silme_istegi keeps a window whose closable setting
      // is false open here as well.
      if (w != nullptr) gtk_window_close(w);
      return;
    case HazirOge::Quit:
      // As closing the last window does: every window goes, and the application ends with them.
      for (auto& q : ic.pencereler) {
        // Destroying a window runs yok_edildi, which sets q->pencere to null, so a window already
        // gone is skipped and never destroyed twice.
        if (q->pencere != nullptr) gtk_widget_destroy(q->pencere);
      }
      return;
    case HazirOge::About:
      return hakkinda_goster(ic, p, o.hakkinda.value_or(HakkindaBilgisi{}));
    default:
      return;  // the macOS-only ones are never drawn here
  }
}

void menuleri_yenile_sonra(UygulamaIc& ic);

// An item was chosen in window `p` (nullptr: no window of ours).
void secildi(UygulamaIc& ic, PencereIc* p, const Oge& o) {
  // Predefined items only run the platform action; they never send to a channel even if one is
  // set.
  if (o->tur == OgeTuru::Predefined) return hazir_calistir(ic, p, *o);
  // The message goes to the window whose label was recorded when the item got its handler, not to
  // the window the menu was chosen in.
  if (o->kanal) kanala_gonder(ic, o->kanal_penceresi, *o->kanal, o->kimlik);
  // A check item's new state must reach every place that shows the item.
  if (o->tur == OgeTuru::Check) menuleri_yenile_sonra(ic);
}

// The data each menu widget or action carries to its handler. Holding the item as a shared pointer
// keeps it alive while the widget or action exists, even if the page drops it.
struct SecimVerisi {
  UygulamaIc* ic;
  PencereIc* pencere;  // nullptr: the active window when chosen
  Oge oge;
};

// Passed as the destroy notifier of g_signal_connect_data, so the data is freed when the handler's
// closure goes, that is, with its widget or action.
void secim_verisini_sil(gpointer v, GClosure*) { delete static_cast<SecimVerisi*>(v); }

PencereIc* etkin_pencere(UygulamaIc& ic) {
  // Null when the application has no active window or the active one is not among ours.
  return pencere_ic(ic, GTK_WIDGET(gtk_application_get_active_window(ic.uygulama)));
}

// ---- the context menu: GtkMenu widgets made from the model ----

GtkWidget* etiketli_oge(const MenuOgesi& o) {
  // Only Check items become check widgets, and an Icon item with no image is drawn as a plain
  // item.
  const std::string etiket = etiket_gtk(o.metin);
  if (o.tur == OgeTuru::Check) return gtk_check_menu_item_new_with_mnemonic(etiket.c_str());
  if (o.tur == OgeTuru::Icon && o.simge) {
    GtkWidget* w = gtk_menu_item_new();
    GtkWidget* kutu = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
    if (GdkPixbuf* pb = resim_pixbuf(*o.simge)) {
      gtk_container_add(GTK_CONTAINER(kutu), gtk_image_new_from_pixbuf(pb));
      g_object_unref(pb);
    }
    GtkWidget* yazi = gtk_accel_label_new(etiket.c_str());
    gtk_label_set_use_underline(GTK_LABEL(yazi), TRUE);
    // Ties the label to the item so it can show the shortcut that kisayolu_goster sets.
    gtk_accel_label_set_accel_widget(GTK_ACCEL_LABEL(yazi), w);
    gtk_label_set_xalign(GTK_LABEL(yazi), 0.0F);
    gtk_box_pack_start(GTK_BOX(kutu), yazi, TRUE, TRUE, 0);
    gtk_container_add(GTK_CONTAINER(w), kutu);
    return w;
  }
  return gtk_menu_item_new_with_mnemonic(etiket.c_str());
}

// Only writes the shortcut text into the item's label; no key binding is installed here.
void kisayolu_goster(GtkWidget* w, const MenuOgesi& o) {
  if (!o.kisayol) return;
  const auto k = kisayol_gtk(*o.kisayol);
  if (!k) return;
  guint tus = 0;
  GdkModifierType degistirici{};
  // A string GTK cannot parse leaves tus at 0 and the label shows no shortcut.
  gtk_accelerator_parse(k->c_str(), &tus, &degistirici);
  GtkWidget* yazi = gtk_bin_get_child(GTK_BIN(w));
  // For an Icon item the child is the box from etiketli_oge, and its label is the last child,
  // packed after the image.
  if (GTK_IS_BOX(yazi)) {
    GList* cocuklar = gtk_container_get_children(GTK_CONTAINER(yazi));
    yazi = GTK_WIDGET(g_list_last(cocuklar)->data);
    g_list_free(cocuklar);
  }
  if (GTK_IS_ACCEL_LABEL(yazi)) gtk_accel_label_set_accel(GTK_ACCEL_LABEL(yazi), tus, degistirici);
}

GtkWidget* acilir_menu_kur(UygulamaIc& ic, PencereIc& p, const MenuOgesi& kap) {
  GtkWidget* menu = gtk_menu_new();
  for (const auto& o : kap.ogeler) {
    // Predefined items this platform does not draw are left out, so they leave no gap.
    if (o->tur == OgeTuru::Predefined && !hazir_gosterilir(o->hazir)) continue;
    GtkWidget* w = nullptr;
    if (o->tur == OgeTuru::Predefined && o->hazir == HazirOge::Separator) {
      w = gtk_separator_menu_item_new();
    } else {
      w = etiketli_oge(*o);
      if (o->tur == OgeTuru::Check) gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(w), o->isaretli);
      // Predefined items are always sensitive; their etkin field is ignored.
      if (o->tur != OgeTuru::Predefined) gtk_widget_set_sensitive(w, o->etkin);
      kisayolu_goster(w, *o);
      if (o->tur == OgeTuru::Submenu) {
        // Submenus are built recursively and carry no handler of their own.
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(w), acilir_menu_kur(ic, p, *o));
      } else {
        g_signal_connect_data(w, "activate", G_CALLBACK(+[](GtkMenuItem* mi, gpointer v) {
                                auto* d = static_cast<SecimVerisi*>(v);
                                if (GTK_IS_CHECK_MENU_ITEM(mi)) {
                                  // Copies the widget's state into the model so the refresh that
                                  // secildi queues shows the new state everywhere.
                                  d->oge->isaretli = gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(mi));
                                }
                                secildi(*d->ic, d->pencere, d->oge);
                              }),
                              new SecimVerisi{&ic, &p, o}, secim_verisini_sil, GConnectFlags{});
      }
    }
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), w);
  }
  return menu;
}

// Reads a position the page gives: {"Logical": {x, y}}, {"Physical": {x, y}} or the older
// {"type": "Logical" | "Physical", "data": {x, y}}; in the window's logical pixels.
Sonuc<std::pair<double, double>> konum_oku(const json& d, int olcek) {
  const json* xy = nullptr;
  bool fiziksel = false;
  // A one-key object whose key is Logical or Physical. Since it has only that key, begin() below
  // is that value.
  if (d.is_object() && d.size() == 1 && (d.contains("Logical") || d.contains("Physical"))) {
    fiziksel = d.contains("Physical");
    xy = &d.begin().value();
  } else if (d.is_object() && d.contains("type") && d.contains("data")) {
    fiziksel = d["type"] == "Physical";
    if (!fiziksel && d["type"] != "Logical") return hata("unknown position type");
    xy = &d["data"];
  }
  if (xy == nullptr || !xy->is_object() || !xy->contains("x") || !xy->contains("y") || !(*xy)["x"].is_number() ||
      !(*xy)["y"].is_number()) {
    return hata("expected a logical or physical position");
  }
  // Physical pixels are divided by the window's scale factor; logical ones are taken as they are.
  // For example, {"Physical": {"x": 200, "y": 100}} at scale 2 gives (100, 50).
  const double bolen = fiziksel ? olcek : 1;
  return std::pair{(*xy)["x"].get<double>() / bolen, (*xy)["y"].get<double>() / bolen};
}

Sonuc<void> acilir_menu_goster(UygulamaIc& ic, PencereIc& p, const MenuOgesi& kap, const json* nerede) {
  GdkWindow* g = gtk_widget_get_window(p.pencere);
  if (g == nullptr) return hata("window not found");
  double x = 0, y = 0;
  if (nerede != nullptr) {
    // A malformed position fails the popup before any menu is built.
    auto k = konum_oku(*nerede, gtk_widget_get_scale_factor(p.pencere));
    if (!k) return hata(k.error());
    std::tie(x, y) = *k;
  } else {
    // At the pointer, as a context menu opens.
    GdkDevice* isaretci = gdk_seat_get_pointer(gdk_display_get_default_seat(gtk_widget_get_display(p.pencere)));
    // The position is relative to the window's GdkWindow, the same frame the rectangle below uses.
    gdk_window_get_device_position_double(g, isaretci, &x, &y, nullptr);
  }
  GtkWidget* menu = acilir_menu_kur(ic, p, kap);
  gtk_widget_show_all(menu);
  // Attaching ties the menu to the window, so it opens on that window's screen.
  gtk_menu_attach_to_widget(GTK_MENU(menu), p.pencere, nullptr);
  // The chosen item is activated after the menu closes: the menu goes once that is done.
  g_signal_connect(menu, "deactivate", G_CALLBACK(+[](GtkMenuShell* m, gpointer) {
                     g_idle_add([](gpointer w) -> gboolean {
                       gtk_widget_destroy(GTK_WIDGET(w));
                       return G_SOURCE_REMOVE;
                     }, m);
                   }),
                   nullptr);
  // A 1×1 rectangle at the point, truncated to whole pixels (10.7 becomes 10). With both gravities
  // north-west, the menu's top-left corner sits on the point.
  const GdkRectangle nokta{static_cast<int>(x), static_cast<int>(y), 1, 1};
  gtk_menu_popup_at_rect(GTK_MENU(menu), g, &nokta, GDK_GRAVITY_NORTH_WEST, GDK_GRAVITY_NORTH_WEST, nullptr);
  return {};
}

// ---- exported menus: a GMenu model with one application action per item ----

GMenu* model_kur(UygulamaIc& ic, const MenuOgesi& kap) {
  // Separators split the items into sections of menu. A section is added only if it holds items,
  // so leading, trailing or repeated separators leave no empty section. For example, [A,
  // separator, separator, B] gives two sections, {A} and {B}.
  GMenu* menu = g_menu_new();
  GMenu* bolum = g_menu_new();
  auto bolumu_bitir = [&] {
    if (g_menu_model_get_n_items(G_MENU_MODEL(bolum)) > 0) g_menu_append_section(menu, nullptr, G_MENU_MODEL(bolum));
    // The menu keeps its own reference to an appended section, so the builder's reference can be
    // dropped before a new section starts.
    g_object_unref(bolum);
    bolum = g_menu_new();
  };
  for (const auto& o : kap.ogeler) {
    if (o->tur == OgeTuru::Predefined && !hazir_gosterilir(o->hazir)) continue;
    if (o->tur == OgeTuru::Predefined && o->hazir == HazirOge::Separator) {
      bolumu_bitir();
      continue;
    }
    const std::string etiket = etiket_gtk(o->metin);
    GMenuItem* mi = nullptr;
    if (o->tur == OgeTuru::Submenu) {
      GMenu* alt = model_kur(ic, *o);
      mi = g_menu_item_new_submenu(etiket.c_str(), G_MENU_MODEL(alt));
      g_object_unref(alt);
    } else {
      // The counter only grows, so every rebuild gives fresh action names and none clashes with a
      // name still being removed.
      const std::string ad = "cerceve-menu-" + std::to_string(++ic.menu_eylem_sayaci);
      GSimpleAction* e = o->tur == OgeTuru::Check
                             ? g_simple_action_new_stateful(ad.c_str(), nullptr, g_variant_new_boolean(o->isaretli))
                             : g_simple_action_new(ad.c_str(), nullptr);
      // As in the context menu, predefined items are always enabled.
      g_simple_action_set_enabled(e, o->tur == OgeTuru::Predefined || o->etkin);
      g_signal_connect_data(e, "activate", G_CALLBACK(+[](GSimpleAction* ee, GVariant*, gpointer v) {
                              auto* d = static_cast<SecimVerisi*>(v);
                              if (d->oge->tur == OgeTuru::Check) {
                                // The stateful action does not flip itself here, so the handler
                                // toggles the item and pushes the new state into the action, which
                                // updates the check mark in the exported menu.
                                d->oge->isaretli = !d->oge->isaretli;
                                g_simple_action_set_state(ee, g_variant_new_boolean(d->oge->isaretli));
                              }
                              // The window is resolved when the item is chosen, since one exported
                              // model can be shown for many windows.
                              secildi(*d->ic, etkin_pencere(*d->ic), d->oge);
                            }),
                            new SecimVerisi{&ic, nullptr, o}, secim_verisini_sil, GConnectFlags{});
      g_action_map_add_action(G_ACTION_MAP(ic.uygulama), G_ACTION(e));
      g_object_unref(e);
      // Recorded so the next menuleri_yenile can remove this action and its accelerators.
      ic.menu_eylemleri.push_back(ad);
      const std::string tam_ad = "app." + ad;
      mi = g_menu_item_new(etiket.c_str(), tam_ad.c_str());
      if (o->kisayol) {
        if (const auto k = kisayol_gtk(*o->kisayol)) {
          const char* kisayollar[] = {k->c_str(), nullptr};
          // Unlike the context menu, exported items get a real application-wide key binding, and
          // the accel attribute shows it in the item.
          gtk_application_set_accels_for_action(ic.uygulama, tam_ad.c_str(), kisayollar);
          g_menu_item_set_attribute(mi, "accel", "s", k->c_str());
        }
      }
    }
    if (o->simge) {
      if (GdkPixbuf* pb = resim_pixbuf(*o->simge)) {
        g_menu_item_set_icon(mi, G_ICON(pb));
        g_object_unref(pb);
      }
    }
    g_menu_append_item(bolum, mi);
    g_object_unref(mi);
  }
  if (g_menu_model_get_n_items(G_MENU_MODEL(bolum)) > 0) g_menu_append_section(menu, nullptr, G_MENU_MODEL(bolum));
  g_object_unref(bolum);
  return menu;
}

// A window with a frame shows its own menu as a menu bar above the page.
void pencere_cubugu_kur(PencereIc& p, GMenuModel* model) {
  GtkWidget* kutu = nullptr;
  // On the first call the window's only child must be the web view. It is moved into a vertical
  // box, and the extra reference keeps it alive while it has no parent. Packed at the end, the
  // page ends up below the bar that is packed at the start.
  if (p.menu_cubugu == nullptr) {
    GtkWidget* gorunum = gtk_bin_get_child(GTK_BIN(p.pencere));
    kutu = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    g_object_ref(gorunum);
    gtk_container_remove(GTK_CONTAINER(p.pencere), gorunum);
    gtk_box_pack_end(GTK_BOX(kutu), gorunum, TRUE, TRUE, 0);
    g_object_unref(gorunum);
    gtk_container_add(GTK_CONTAINER(p.pencere), kutu);
    gtk_widget_show(kutu);
  } else {
    // Later calls reuse the box and replace only the bar.
    kutu = gtk_widget_get_parent(p.menu_cubugu);
    gtk_widget_destroy(p.menu_cubugu);
  }
  p.menu_cubugu = gtk_menu_bar_new_from_model(model);
  gtk_box_pack_start(GTK_BOX(kutu), p.menu_cubugu, FALSE, FALSE, 0);
  gtk_widget_show_all(p.menu_cubugu);
}

// Makes the exported menus again from the model: the items' actions, the application's menu
// bar model and the windows' menu bars. Cheap enough to do whole after every change.
void menuleri_yenile(UygulamaIc& ic) {
  // Cleared first, so a change made during the rebuild queues another one.
  ic.menu_yenilenecek = false;
  for (const auto& ad : ic.menu_eylemleri) {
    const std::string tam_ad = "app." + ad;
    const char* hic[] = {nullptr};
    // Accelerators are cleared before the action goes, so no key stays bound to a name that no
    // longer exists.
    gtk_application_set_accels_for_action(ic.uygulama, tam_ad.c_str(), hic);
    g_action_map_remove_action(G_ACTION_MAP(ic.uygulama), ad.c_str());
  }
  ic.menu_eylemleri.clear();
  for (auto& p : ic.pencereler) {
    if (p->pencere == nullptr) continue;
    // GTK would draw the application's menu bar inside a window whose desktop shows no
    // application menus; a frameless window keeps its page whole, a window with a menu of its
    // own shows that one instead.
    gtk_application_window_set_show_menubar(GTK_APPLICATION_WINDOW(p->pencere),
                                            p->ayar.decorations && p->menu == nullptr);
    // A frameless window gets no bar even when it has a menu of its own.
    if (p->menu != nullptr && p->ayar.decorations) {
      GMenu* model = model_kur(ic, *p->menu);
      pencere_cubugu_kur(*p, G_MENU_MODEL(model));
      g_object_unref(model);
    }
  }
  if (ic.uygulama_menusu != nullptr) {
    GMenu* model = model_kur(ic, *ic.uygulama_menusu);
    gtk_application_set_menubar(ic.uygulama, G_MENU_MODEL(model));
    g_object_unref(model);
  }
}

// After the current event: an item's own action may be what changed it.
void menuleri_yenile_sonra(UygulamaIc& ic) {
  // Many changes within one event queue a single rebuild. The idle callback holds &ic, so the
  // application state must outlive it.
  if (ic.menu_yenilenecek) return;
  ic.menu_yenilenecek = true;
  g_idle_add([](gpointer v) -> gboolean {
    menuleri_yenile(*static_cast<UygulamaIc*>(v));
    return G_SOURCE_REMOVE;
  }, &ic);
}

// ---- the operations ----

json kaynak_uclusu(PencereIc& p, const Oge& o) {
  // [resource number, item id, kind name]. The number is what the window's resource table gives
  // for the item.
  return json::array({p.kaynaklar.ekle(o), o->kimlik, oge_turu_adi(o->tur)});
}

json kaynak_ya_da_bos(PencereIc& p, const Oge& o) {
  if (o == nullptr) return nullptr;
  return json::array({p.kaynaklar.ekle(o), o->kimlik});
}

Sonuc<OgeTuru> tur_oku(const Argumanlar& arg) {
  const auto ad = arg.metin("kind");
  if (!ad) return hata(ad.error());
  const auto tur = oge_turu(*ad);
  if (!tur) {
    return hata(arg.hata_metni("kind", "unknown variant `" + *ad +
                                           "`, expected one of `Menu`, `MenuItem`, `Predefined`, `Submenu`, "
                                           "`Check`, `Icon`"));
  }
  return *tur;
}

// The item named by "rid" (and "kind", for the operations that take one), when the operation
// applies to its kind.
Sonuc<Oge> hedef_oge(PencereIc& p, const std::string& islem, const Argumanlar& arg, bool tur_var = true) {
  const auto no = arg.no("rid");
  if (!no) return hata(no.error());
  // Holds an error until one of the lookups below fills it.
  Sonuc<Oge> o = hata("");
  if (tur_var) {
    const auto tur = tur_oku(arg);
    if (!tur) return hata(tur.error());
    // With a kind, the rid must name an item of that kind; without one, any kind is found.
    o = menu_kaynagi(p.kaynaklar, *no, *tur);
  } else {
    o = p.kaynaklar.oge(*no);
  }
  if (!o) return o;
  if (!islem_ture_uygun(islem, (*o)->tur)) return hata(std::string(BEKLENMEYEN_TUR));
  return o;
}

// Every entry is read before anything is inserted, so one bad entry fails the call and leaves the
// menu unchanged.
Sonuc<std::vector<Oge>> ogeleri_oku(const Argumanlar& arg, const MenuBaglami& b) {
  const auto liste = arg.al("items");
  if (!liste) return hata(liste.error());
  if (!(*liste)->is_array()) return hata(arg.hata_metni("items", "invalid type: expected a sequence"));
  std::vector<Oge> ogeler;
  for (const auto& yuk : **liste) {
    auto o = menu_ogesi_oku(yuk, b);
    if (!o) return hata(arg.hata_metni("items", o.error()));
    ogeler.push_back(std::move(*o));
  }
  return ogeler;
}

Sonuc<json> liste_islemi(UygulamaIc& ic, PencereIc& p, const std::string& islem, const Argumanlar& arg, MenuOgesi& kap) {
  const MenuBaglami b = baglam_icin(ic, p);
  if (islem == "append" || islem == "prepend" || islem == "insert") {
    auto ogeler = ogeleri_oku(arg, b);
    if (!ogeler) return hata(ogeler.error());
    // Without insert the start position is unused: append uses the current size for each entry.
    std::uint64_t sira = kap.ogeler.size();
    if (islem == "insert") {
      const auto s = arg.sira("position");
      if (!s) return hata(s.error());
      sira = *s;
    }
    for (auto& o : *ogeler) {
      // prepend puts each entry first in turn, so the last one ends up first, as the page's
      // menus have always had it.
      const std::size_t yer = islem == "prepend" ? 0 : islem == "append" ? kap.ogeler.size() : sira++;
      // A failure stops the loop; entries already inserted in this call stay.
      if (auto r = menu_ekle(kap, std::move(o), yer); !r) return hata(r.error());
    }
    return json(nullptr);
  }
  if (islem == "remove") {
    const auto d = arg.al("item");
    if (!d) return hata(d.error());
    if (!(*d)->is_array()) return hata(arg.hata_metni("item", "expected [rid, kind]"));
    auto o = menu_ogesi_oku(**d, b);
    if (!o) return hata(arg.hata_metni("item", o.error()));
    if (auto r = menu_cikar(kap, **o); !r) return hata(r.error());
    return json(nullptr);
  }
  if (islem == "remove_at") {
    const auto s = arg.sira("position");
    if (!s) return hata(s.error());
    const auto o = menu_cikar_sira(kap, *s);
    // Returns the removed item's triple, or null when nothing was removed at that position.
    return o != nullptr ? kaynak_uclusu(p, o) : json(nullptr);
  }
  if (islem == "items") {
    json liste = json::array();
    for (const auto& o : kap.ogeler) liste.push_back(kaynak_uclusu(p, o));
    return liste;
  }
  if (islem == "get") {
    const auto kimlik = arg.metin("id");
    if (!kimlik) return hata(kimlik.error());
    const auto o = menu_bul(kap, *kimlik);
    return o != nullptr ? kaynak_uclusu(p, o) : json(nullptr);
  }
  if (islem == "popup") {
    PencereIc* hedef = pencere_bul(ic, p, arg.var("window") ? **arg.al("window") : json(nullptr), "window");
    // A window that is gone shows nothing, and that is no error.
    if (hedef == nullptr || hedef->pencere == nullptr) return json(nullptr);
    // Without "at", the menu opens at the pointer.
    const json* nerede = arg.var("at") ? *arg.al("at") : nullptr;
    if (auto r = acilir_menu_goster(ic, *hedef, kap, nerede); !r) return hata(arg.hata_metni("at", r.error()));
    return json(nullptr);
  }
  return hata(islem_yok_hatasi("menu", islem));
}

Sonuc<json> oge_islemi(UygulamaIc& ic, PencereIc& p, const std::string& islem, const Argumanlar& arg) {
  // is_checked and set_checked find their item by rid alone and take no kind.
  const bool tur_var = islem != "is_checked" && islem != "set_checked";
  auto o = hedef_oge(p, islem, arg, tur_var);
  if (!o) return hata(o.error());
  MenuOgesi& oge = **o;
  // The getters return before the refresh below; only a setter that succeeds queues one.
  if (islem == "text") return json(oge.metin);
  if (islem == "is_enabled") return json(oge.etkin);
  if (islem == "is_checked") return json(oge.isaretli);
  if (islem == "set_text") {
    const auto m = arg.metin("text");
    if (!m) return hata(m.error());
    oge.metin = *m;
  } else if (islem == "set_enabled") {
    const auto m = arg.mantik("enabled");
    if (!m) return hata(m.error());
    oge.etkin = *m;
  } else if (islem == "set_checked") {
    const auto m = arg.mantik("checked");
    if (!m) return hata(m.error());
    oge.isaretli = *m;
  } else if (islem == "set_accelerator") {
    if (!arg.var("accelerator")) {
      oge.kisayol.reset();
    } else {
      const auto m = arg.metin("accelerator");
      if (!m) return hata(m.error());
      // The accelerator is checked for GTK before it is stored, but the page's own text is what is
      // kept.
      if (auto k = kisayol_gtk(*m); !k) return hata(arg.hata_metni("accelerator", k.error()));
      oge.kisayol = *m;
    }
  } else if (islem == "set_icon") {
    // Both images are cleared first, so a call without "icon" removes the item's image.
    oge.simge.reset();
    oge.yerel_simge.reset();
    if (arg.var("icon")) {
      if (auto r = menu_simgesi_oku(**arg.al("icon"), oge, baglam_icin(ic, p)); !r) {
        return hata(arg.hata_metni("icon", r.error()));
      }
    }
  } else {
    return hata(islem_yok_hatasi("menu", islem));
  }
  menuleri_yenile_sonra(ic);
  return json(nullptr);
}

}  // namespace

void menu_islemi(UygulamaIc& ic, PencereIc& p, const std::string& islem, const json& a, Yanitlayici y) {
  // Every branch ends by calling y exactly once, either resolving or rejecting.
  const Argumanlar arg(a, islem);
  auto bitir = [&](Sonuc<json> r) {
    if (!r) return y.reddet(r.error());
    y.coz(*r);
  };
  if (islem == "new") {
    const auto tur = tur_oku(arg);
    if (!tur) return y.reddet(tur.error());
    auto o = menu_yeni(*tur, arg.var("options") ? **arg.al("options") : json(nullptr), baglam_icin(ic, p));
    if (!o) return y.reddet(arg.hata_metni("options", o.error()));
    if (arg.var("handler")) {
      (*o)->kanal = kanal_no(**arg.al("handler"));
      if (!(*o)->kanal) return y.reddet(arg.hata_metni("handler", "invalid channel"));
      (*o)->kanal_penceresi = p.ayar.label;
    }
    // Answers [resource number, item id]; the item is registered in the calling window's table.
    return y.coz(json::array({p.kaynaklar.ekle(*o), (*o)->kimlik}));
  }
  if (islem == "create_default") {
    const auto o = varsayilan_menu(baglam_icin(ic, p));
    return y.coz(json::array({p.kaynaklar.ekle(o), o->kimlik}));
  }
  if (islem == "set_as_app_menu" || islem == "set_as_window_menu" || islem == "set_as_windows_menu_for_nsapp" ||
      islem == "set_as_help_menu_for_nsapp") {
    const auto no = arg.no("rid");
    if (!no) return y.reddet(no.error());
    // The Window and Help menus of macOS's menu bar have no counterpart on this desktop.
    if (islem.ends_with("_for_nsapp")) return y.coz(nullptr);
    auto menu = menu_kaynagi(p.kaynaklar, *no, OgeTuru::Menu);
    if (!menu) return y.reddet(menu.error());
    Oge onceki;
    if (islem == "set_as_app_menu") {
      onceki = std::exchange(ic.uygulama_menusu, *menu);
    } else {
      PencereIc* hedef = pencere_bul(ic, p, a, "window");
      // An unknown or destroyed window changes nothing and resolves to null.
      if (hedef == nullptr || hedef->pencere == nullptr) return y.coz(nullptr);
      onceki = std::exchange(hedef->menu, *menu);
    }
    // A rebuild right away rather than deferred, so the menu shows before the answer goes back.
    menuleri_yenile(ic);
    // Answers the menu that held the place before, or null if there was none.
    return y.coz(kaynak_ya_da_bos(p, onceki));
  }
  if (islem == "append" || islem == "prepend" || islem == "insert" || islem == "remove" || islem == "remove_at" ||
      islem == "items" || islem == "get" || islem == "popup") {
    auto kap = hedef_oge(p, islem, arg);
    if (!kap) return y.reddet(kap.error());
    auto r = liste_islemi(ic, p, islem, arg, **kap);
    // Reads and popup change nothing, so only the other list operations that succeed queue a
    // rebuild.
    if (r && islem != "items" && islem != "get" && islem != "popup") menuleri_yenile_sonra(ic);
    return bitir(std::move(r));
  }
  bitir(oge_islemi(ic, p, islem, arg));
}

}  // namespace lk::cerceve
