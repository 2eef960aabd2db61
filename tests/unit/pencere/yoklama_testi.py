#!/usr/bin/env python3
"""Every built-in operation of the permission table from a probe page in the real window:
    dbus-run-session -- yoklama_testi.py <pencere_kapat> <pencere_yoklama>

The probe page (yoklama/yoklama.js) calls each operation of the table and reports the answers;
this test accepts only real answers: the values the operations give on this platform, the tray's
"plugin tray not found", and the errors a call with a wrong argument earns. It clicks the
page's context menu, activates the same item through the application menu exported on the
session bus, and ends with the page closing its window."""
import json
import os
import re
import sys
import tempfile
import time

import pencere_testi as pt
from pencere_testi import Hata, bekle, esit

KIMLIK = "com.lumikarta.sarnilova.kurulum"
EKRAN_BOYUTU = {"width": pt.EKRAN[0], "height": pt.EKRAN[1]}
TABLO = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "src", "yapilandirma",
                     "izinler.cpp")

# 2 x 1 pixels, RGBA: opaque red, then blue at half alpha (the page holds the same bytes).
PNG = bytes([
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xf4, 0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00,
    0x0e, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x42, 0x0d, 0x00, 0x0f, 0x7a, 0x03,
    0x7e, 0x77, 0xe9, 0x7f, 0x97, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82])


# What the page calls after the menus, since it acts on the window; close comes last of all.
IKINCI_ASAMA = {"window|minimize", "window|set_focus", "window|start_dragging"}


def tablo_girdileri():
    metin = open(TABLO, encoding="utf-8").read()
    return {"%s|%s" % m for m in re.findall(r'izin\("(\w+)", "(\w+)"\)', metin)}


def tamam(deger):
    return {"tamam": deger}


def hata(metin):
    return {"hata": metin, "tur": "string"}


def konum_mu(d):
    return isinstance(d, dict) and set(d) == {"x", "y"} and all(isinstance(v, (int, float)) for v in d.values())


def ekran_mi(m):
    """A monitor as the page gets it, in physical pixels, for the whole Xvfb screen."""
    return (isinstance(m, dict) and set(m) == {"name", "size", "position", "workArea", "scaleFactor"}
            and m["size"] == EKRAN_BOYUTU and m["position"] == {"x": 0, "y": 0} and m["scaleFactor"] == 1.0
            and konum_mu(m["workArea"]["position"]) and set(m["workArea"]["size"]) == {"width", "height"}
            and (m["name"] is None or isinstance(m["name"], str)))


def beklenenler(ev, r):
    """The answer each call must get: a value to compare, or a test of the value."""
    uygulama_verisi = ev + "/.local/share/" + KIMLIK
    b = {
        "app|name": tamam("LumiKarta Sarnilova"),
        "app|version": tamam("1.0.0"),
        "app|identifier": tamam(KIMLIK),
        "app|bundle_type": tamam(None),
        "app|framework_version": tamam("1.0.0"),
        "app|supports_multiple_windows": tamam(True),
        "app|register_listener": tamam(None),
        "app|remove_listener": tamam(None),
        "app|remove_listener#yok": tamam(None),
        "event|listen": tamam(7),
        "event|emit": tamam(None),
        "event|emit_to": tamam(None),
        "event|unlisten": tamam(None),
        "path|basename": tamam("b.txt"),
        "path|dirname": tamam("/a"),
        "path|extname": tamam("txt"),
        "path|is_absolute": tamam(True),
        "path|join": tamam("a/b"),
        "path|normalize": tamam("a/c"),
        "path|resolve": tamam("/x/z"),
        "path|resolve_directory": tamam(uygulama_verisi),
        "path|resolve_directory#masaustu": tamam(ev + "/Masaüstü/not.txt"),
        "path|resolve_directory#sablon": hata("unknown path"),
        "path|resolve_directory#ev": tamam(ev),
        "path|resolve_directory#yok": hata("unknown base directory 99"),
        "image|new": tamam(1),
        "image|from_bytes": tamam(2),
        "image|from_path": tamam(3),
        "image|from_path#yok": hata("No such file or directory (os error 2)"),
        "image|rgba": tamam([255, 0, 0, 255, 0, 0, 255, 128]),
        "image|size": tamam({"width": 2, "height": 1}),
        "image|size#piksel": tamam({"width": 1, "height": 1}),
        "menu|new": lambda v: v["tamam"][1] == "yoklama",
        "menu|new#oge": lambda v: v["tamam"][1] == "ek",
        "menu|new#simge": lambda v: v["tamam"][1] == "simgeli",
        "menu|append": tamam(None),
        "menu|prepend": tamam(None),
        "menu|insert": tamam(None),
        "menu|items": lambda v: [(o[1], o[2]) for o in v["tamam"]][1:4] == [
            ("araya", "MenuItem"), ("birinci", "MenuItem"), ("ikinci", "Check")]
        and [o[2] for o in v["tamam"]] == ["Predefined", "MenuItem", "MenuItem", "Check", "Predefined", "Submenu",
                                            "MenuItem", "Icon"],
        "menu|get": lambda v: v["tamam"][1:] == ["araya", "MenuItem"],
        "menu|get#ikinci": lambda v: v["tamam"][1:] == ["ikinci", "Check"],
        "menu|get#yok": tamam(None),
        "menu|remove": tamam(None),
        "menu|remove_at": lambda v: v["tamam"][1:] == [r["menu|items"]["tamam"][0][1], "Predefined"],
        "menu|remove_at#yok": tamam(None),
        "menu|text": tamam("Ek"),
        "menu|set_text": tamam(None),
        "menu|text#yeni": tamam("Ek öğe"),
        "menu|is_enabled": tamam(True),
        "menu|set_enabled": tamam(None),
        "menu|is_enabled#yeni": tamam(False),
        "menu|set_accelerator": tamam(None),
        "menu|set_accelerator#bozuk": hata("invalid args `accelerator` for command `set_accelerator`: "
                                           "invalid accelerator: Ctrl+Yok"),
        "menu|is_checked": tamam(True),
        "menu|set_checked": tamam(None),
        "menu|is_checked#yeni": tamam(False),
        "menu|set_icon": tamam(None),
        "menu|set_icon#yanlis-tur": hata("unexpected menu item kind"),
        "menu|create_default": lambda v: len(v["tamam"]) == 2,
        "menu|items#son": lambda v: [o[1] for o in v["tamam"]][:3] == ["birinci", "ikinci", v["tamam"][2][1]]
        and [o[1] for o in v["tamam"]][3:] == ["alt", "ek", "simgeli"],
        "menu|set_as_windows_menu_for_nsapp": tamam(None),
        "menu|set_as_help_menu_for_nsapp": tamam(None),
        "menu|set_as_app_menu": tamam(None),
        # The previous application menu comes back under a new handle.
        "menu|set_as_app_menu#yeni": lambda v: v["tamam"][1] == r["menu|create_default"]["tamam"][1],
        "menu|set_as_window_menu": tamam(None),
        "menu|set_as_window_menu#yok": tamam(None),
        "resources|close": tamam(None),
        "resources|close#yine": hata("The resource id 3 is invalid."),
        "image|size#kapali": hata("The resource id 3 is invalid."),
        "webview|get_all_webviews": tamam([{"label": "main", "windowLabel": "main"}]),
        "webview|webview_position": tamam({"x": 0, "y": 0}),
        "webview|webview_size": tamam({"width": 560, "height": 360}),
        "webview|internal_toggle_devtools": tamam(None),
        "window|get_all_windows": tamam(["main"]),
        "window|scale_factor": tamam(1),
        "window|inner_position": lambda v: konum_mu(v["tamam"]),
        "window|outer_position": lambda v: konum_mu(v["tamam"]),
        "window|inner_size": tamam({"width": 560, "height": 360}),
        "window|outer_size": tamam({"width": 560, "height": 360}),
        "window|is_fullscreen": tamam(False),
        "window|is_minimized": tamam(False),
        "window|is_maximized": tamam(False),
        "window|is_focused": lambda v: isinstance(v["tamam"], bool),
        "window|is_decorated": tamam(False),
        "window|is_resizable": tamam(False),
        "window|is_maximizable": tamam(False),
        "window|is_minimizable": tamam(True),
        "window|is_closable": tamam(True),
        "window|is_visible": tamam(True),
        "window|is_enabled": tamam(True),
        "window|title": tamam(pt.BASLIK),
        "window|current_monitor": lambda v: ekran_mi(v["tamam"]),
        "window|primary_monitor": lambda v: ekran_mi(v["tamam"]),
        "window|available_monitors": lambda v: len(v["tamam"]) == 1 and ekran_mi(v["tamam"][0]),
        "window|monitor_from_point": lambda v: ekran_mi(v["tamam"]),
        "window|monitor_from_point#disari": tamam(None),
        "window|cursor_position": lambda v: konum_mu(v["tamam"]),
        "window|theme": tamam("light"),
        "window|is_always_on_top": tamam(False),
        "window|activity_name": hata("plugin:window|activity_name is not supported on this platform"),
        "window|scene_identifier": hata("plugin:window|scene_identifier is not supported on this platform"),
        "window|internal_toggle_maximize": tamam(None),
        "window|is_maximized#gecisten-sonra": tamam(False),
        "window|minimize": tamam(None),
        "window|set_focus": tamam(None),
        "window|start_dragging": tamam(None),
    }
    for islem in ["new", "get_by_id", "remove_by_id", "set_icon", "set_menu", "set_tooltip", "set_title",
                  "set_visible", "set_temp_dir_path", "set_icon_as_template", "set_icon_with_as_template",
                  "set_show_menu_on_left_click"]:
        b["tray|" + islem] = hata("plugin tray not found")
    return b


def sonuclari_denetle(ev, r):
    # Nothing passes the check only to say that it is not there.
    for anahtar, v in r.items():
        if "hata" in v and re.search(r"not (available|allowed)", v["hata"]):
            raise Hata("%s: %r" % (anahtar, v))
    b = beklenenler(ev, r)
    esit("yanıtlanan çağrılar", sorted(r), sorted(set(b) - IKINCI_ASAMA))
    for anahtar, beklenen in b.items():
        if anahtar in IKINCI_ASAMA:
            continue
        v = r[anahtar]
        if callable(beklenen):
            try:
                uygun = beklenen(v)
            except (KeyError, IndexError, TypeError):
                uygun = False
            if not uygun:
                raise Hata("%s: %r" % (anahtar, v))
        else:
            esit(anahtar, v, beklenen)
    # Every operation of the permission table was called: the context menu is reported on its
    # own, close ends the run.
    cagrilan = {k.split("#")[0] for k in r} | IKINCI_ASAMA | {"menu|popup", "window|close"}
    esit("tablonun işlemleri", sorted(cagrilan), sorted(tablo_girdileri()))


def sayfa_olaylari(s):
    return [json.loads(x[len("SAYFA-OLAYI "):]) for x in list(s.satirlar) if x.startswith("SAYFA-OLAYI ")]


def olay_bekle(s, kosul, ne):
    return bekle(lambda: next((o for o in sayfa_olaylari(s) if kosul(o)), None), 30, ne)


def acilir_menuyu_tikla(kimlik):
    """Clicks the first item of the context menu the page opened at (30, 40) of its window."""
    x, y = pt.konum(kimlik)
    sol, ust = x + 30, y + 40

    def menu_acik():
        # The menu is a window of its own whose corner lies where the page asked.
        agac = pt.calistir("xwininfo", "-root", "-tree")
        return re.search(r"\d+x\d+\+-?\d+\+-?\d+\s+\+%d\+%d\b" % (sol, ust), agac)
    bekle(menu_acik, 15, "açılır menü")
    pt.calistir("xdotool", "mousemove", str(sol + 40), str(ust + 16))
    time.sleep(0.3)
    pt.calistir("xdotool", "click", "1")


def uygulama_menusu_eylemi(kimlik, etiket):
    """The action of the item labelled `etiket` in the menu bar the application exported, found
    the way a desktop finds it: through the window's properties naming its bus and paths."""
    veri_yolu = pt.x_ozelligi(kimlik, "_GTK_UNIQUE_BUS_NAME")
    cikti = pt.gdbus(veri_yolu, pt.x_ozelligi(kimlik, "_GTK_MENUBAR_OBJECT_PATH"), "org.gtk.Menus.Start",
                     "[%s]" % ", ".join(str(i) for i in range(32)))
    for ozellikler in re.findall(r"\{([^{}]*)\}", cikti):
        if "'label': <'%s'>" % etiket in ozellikler:
            eylem = re.search(r"'action': <'app\.([\w-]+)'>", ozellikler)
            if eylem:
                return veri_yolu, eylem.group(1), cikti
    raise Hata("dışa verilen menüde %r yok: %s" % (etiket, cikti))


def senaryo(deneme):
    ev = os.environ["HOME"]
    with open(os.path.join(ev, "yoklama.png"), "wb") as f:
        f.write(PNG)
    os.makedirs(os.path.join(ev, ".config"), exist_ok=True)
    with open(os.path.join(ev, ".config", "user-dirs.dirs"), "w", encoding="utf-8") as f:
        f.write('XDG_DESKTOP_DIR="$HOME/Masaüstü"\n')

    s = pt.Surec([deneme])
    kimlik = bekle(pt.pencere_bul, 30, "pencere")
    birinci = olay_bekle(s, lambda o: o.get("asama") == 1, "ilk aşamanın sonuçları")
    if "istisna" in birinci:
        raise Hata("sayfa: " + birinci["istisna"])
    sonuclari_denetle(ev, birinci["sonuclar"])
    esit("açılır menü", birinci["acilirMenu"], tamam(None))

    acilir_menuyu_tikla(kimlik)
    esit("açılır menüden seçilen", olay_bekle(s, lambda o: o.get("sira") == 1, "açılır menü seçimi"),
         {"menu": "birinci", "sira": 1})

    # The page gave the application and its window a menu; the frameless window draws no menu
    # bar and keeps its size to the pixel. (The page waits for the second choice, so the
    # window is still open.)
    pt.geometri_denetle_boyut(kimlik)

    # The application's menu, as a desktop that shows application menus reads it.
    veri_yolu, eylem, menu_metni = uygulama_menusu_eylemi(kimlik, "Birinci")
    for etiket in ("İkinci", "Alt", "Derin", "Ek öğe"):
        if "'label': <'%s'>" % etiket not in menu_metni:
            raise Hata("dışa verilen menüde %r yok: %s" % (etiket, menu_metni))
    if "Araya" in menu_metni:
        raise Hata("çıkarılan öğe menüde: " + menu_metni)
    pt.gdbus(veri_yolu, pt.x_ozelligi(kimlik, "_GTK_APPLICATION_OBJECT_PATH"), "org.gtk.Actions.Activate",
             eylem, "[]", "{}")
    esit("uygulama menüsünden seçilen", olay_bekle(s, lambda o: o.get("sira") == 2, "uygulama menüsü seçimi"),
         {"menu": "birinci", "sira": 2})

    ikinci = olay_bekle(s, lambda o: o.get("asama") == 2, "ikinci aşamanın sonuçları")
    b = beklenenler(ev, birinci["sonuclar"])
    esit("ikinci aşamanın çağrıları", sorted(ikinci["sonuclar"]), sorted(IKINCI_ASAMA))
    for anahtar, v in ikinci["sonuclar"].items():
        esit(anahtar, v, b[anahtar])
    # The page closes its window last: the application ends as when the user closes it.
    esit("çıkış kodu", s.bitir(), 0)
    esit("son olaylar", s.satirlar[-2:], ["OLAY cikis", "OLAY bitti"])
    esit("standart hata", [x for x in s.hata.decode("utf-8", "replace").splitlines() if "CRITICAL" in x], [])


if __name__ == "__main__":
    pt.ARACLAR["kapat"] = sys.argv[1]
    ev = tempfile.TemporaryDirectory(prefix="lk-yoklama-", ignore_cleanup_errors=True)
    os.environ["HOME"] = ev.name
    for ad, alt in (("XDG_CACHE_HOME", ".cache"), ("XDG_CONFIG_HOME", ".config"), ("XDG_DATA_HOME", ".local/share")):
        os.environ[ad] = os.path.join(ev.name, alt)
    try:
        with pt.Xvfb():
            senaryo(sys.argv[2])
    except Hata as e:
        print("BAŞARISIZ:", e)
        pt.klasoru_sil(ev.name)
        sys.exit(1)
    pt.klasoru_sil(ev.name)
    print("tamam")
