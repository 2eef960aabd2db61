#!/usr/bin/env python3
"""Window tests under a private Xvfb: run as  dbus-run-session -- pencere_testi.py SENARYO ...

Each run starts its own X server (-displayfd picks a free display), so the tests can run in
parallel. Exits non-zero with a message on the first failed expectation."""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

BASLIK = "LumiKarta Sarni"
EKRAN = (1280, 800)


class Hata(Exception):
    pass


def bekle(kosul, sure, ne):
    son = time.monotonic() + sure
    while time.monotonic() < son:
        v = kosul()
        if v:
            return v
        time.sleep(0.05)
    raise Hata("zaman aşımı: " + ne)


class Xvfb:
    def __enter__(self):
        r, w = os.pipe()
        self.p = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", "%dx%dx24" % EKRAN, "-nolisten", "tcp"],
            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        numara = b""
        with os.fdopen(r, "rb") as f:
            while not numara.endswith(b"\n"):
                parca = f.read(1)
                if not parca:
                    raise Hata("Xvfb başlamadı")
                numara += parca
        os.environ["DISPLAY"] = ":" + numara.decode().strip()
        return self

    def __exit__(self, *a):
        self.p.terminate()
        self.p.wait()


class Surec:
    """A program whose standard output is collected line by line."""

    def __init__(self, komut, ortam=None):
        self.satirlar = []
        self.hata = b""
        self.p = subprocess.Popen(komut, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=ortam)
        self.okuyucular = [threading.Thread(target=self._oku, daemon=True),
                           threading.Thread(target=self._hata_oku, daemon=True)]
        for o in self.okuyucular:
            o.start()

    def _oku(self):
        for s in self.p.stdout:
            self.satirlar.append(s.decode("utf-8", "replace").rstrip("\n"))

    def _hata_oku(self):
        self.hata = self.p.stderr.read()

    def satir(self, onek, sure=30):
        return bekle(lambda: next((s for s in self.satirlar if s.startswith(onek)), None), sure,
                     "'%s' satırı (%s)" % (onek, self.satirlar))

    def bitir(self, sure=20):
        try:
            kod = self.p.wait(sure)
        except subprocess.TimeoutExpired:
            self.p.kill()
            raise Hata("süreç bitmedi")
        # Everything the process wrote is read before anyone looks at it.
        for o in self.okuyucular:
            o.join(sure)
        return kod


def calistir(*komut):
    return subprocess.run(komut, capture_output=True, text=True, timeout=30).stdout


def pencereler():
    return calistir("xdotool", "search", "--onlyvisible", "--name", "^%s$" % BASLIK).split()


def pencere_bul():
    kimlikler = pencereler()
    return kimlikler[0] if kimlikler else None


class Gozcu(Surec):
    """What the program asks of the window manager (x_gozcu): maximising, minimising."""

    def __init__(self):
        super().__init__([ARACLAR["gozcu"]])
        self.satir("HAZIR")

    def __enter__(self):
        return self

    def __exit__(self, *a):
        self.p.terminate()
        self.p.wait(10)

    def buyutme_istekleri(self, kimlik, bas, son):
        """The maximise requests for the window among lines `bas` to `son`."""
        return [s for s in self.satirlar[bas:son]
                if s.startswith("_NET_WM_STATE %s " % kimlik) and "MAXIMIZED" in s]

    def kucultme(self, kimlik, bas=0):
        """Waits for a minimise request of the window after line `bas`; returns the number of
        its line. (X reuses window ids: a window of an earlier process may have had the same.)"""
        istek = "WM_CHANGE_STATE %s 3 " % kimlik
        return bekle(lambda: next((i + 1 for i, s in enumerate(self.satirlar) if i >= bas and s.startswith(istek)),
                                  None), 30, "küçültme isteği (%s)" % self.satirlar[bas:])


def esit(ne, gercek, beklenen):
    if gercek != beklenen:
        raise Hata("%s: %r, beklenen %r" % (ne, gercek, beklenen))


def geometri_denetle(kimlik):
    bilgi = calistir("xwininfo", "-id", kimlik)
    deger = lambda ad: int(re.search(ad + r":\s+(-?\d+)", bilgi).group(1))
    esit("genişlik", deger("Width"), 560)
    esit("yükseklik", deger("Height"), 360)
    esit("x (ortada)", deger("Absolute upper-left X"), (EKRAN[0] - 560) // 2)
    esit("y (ortada)", deger("Absolute upper-left Y"), (EKRAN[1] - 360) // 2)
    esit("derinlik (saydam görsel)", deger("Depth"), 32)
    ipucu = calistir("xprop", "-id", kimlik, "_MOTIF_WM_HINTS")
    m = re.search(r"=\s*(.*)$", ipucu.strip())
    if not m:
        raise Hata("_MOTIF_WM_HINTS yok: " + ipucu)
    bayrak, islev, susleme = [int(x, 16) for x in m.group(1).split(",")[:3]]
    if not bayrak & 2 or susleme != 0:
        raise Hata("pencere çerçevesiz değil: " + ipucu)
    # GDK_FUNC_ALL (1) with RESIZE (2) and MAXIMIZE (16): everything except those two.
    if not bayrak & 1 or islev != 1 | 2 | 16:
        raise Hata("boyut değiştirme/büyütme kapalı değil: " + ipucu)


def ekran_goruntusu(kimlik, yol):
    """Saves the window once the page has painted something (fonts and images load late)."""
    def boyandi():
        subprocess.run(["import", "-window", kimlik, yol], check=True, timeout=30)
        ortalama = calistir("convert", yol, "-format", "%[fx:mean]", "info:")
        return float(ortalama or 0) > 0.01
    bekle(boyandi, 90, "sayfanın boyanması")


def kendi_hatasi(cikti):
    """The program's standard error without the accessibility bus's complaints: the session
    bus starts that service on demand, and on a loaded machine GTK and WebKit may reach it too
    late, or GTK's accessibility bridge may get answers it does not expect, and say so; that is
    the test machine's affair, not the program's output."""
    erisilebilirlik = ("a11y bus", "accessibility bus", "AT-SPI:", "atk-bridge:")
    return [s for s in cikti.decode("utf-8", "replace").splitlines()
            if s.strip() and not any(e in s for e in erisilebilirlik)]


def kararli_goruntu(kimlik, yol):
    """Saves the window once the page has painted and stands still: two pictures in a row are
    the same, so the entrance animations are over."""
    onceki = None
    def durdu():
        nonlocal onceki
        ekran_goruntusu(kimlik, yol)
        simdiki = subprocess.run(["convert", yol, "rgba:-"], capture_output=True, timeout=30, check=True).stdout
        sonuc, onceki = simdiki == onceki, simdiki
        return sonuc
    bekle(durdu, 30, "sayfanın durması")


def kapat(kimlik, surec):
    subprocess.run([ARACLAR["kapat"], kimlik], check=True, timeout=10)
    esit("çıkış kodu", surec.bitir(), 0)


def sayfa_sonucu_denetle(r):
    beklenen = {
        "kopruVar": True,
        "satirIci": False,
        "yabanci": False,
        "veriBetigi": False,
        "veriResim": True,
        "arkaPlan": "rgb(232, 115, 74)",
        "maximize": {"hata": "plugin:window|maximize not allowed", "tur": "string"},
        "setSize": {"hata": "plugin:window|set_size not allowed", "tur": "string"},
        "exit": {"hata": "plugin:app|exit not allowed", "tur": "string"},
        "olmayanTesis": {"hata": "plugin:yok|bir_sey not allowed", "tur": "string"},
        "tepsi": {"hata": "plugin tray not found", "tur": "string"},
        "resim": {"hata": "invalid args `rgba` for command `new`: command new missing required key rgba",
                  "tur": "string"},
        "bilinmeyen": {"hata": "command Gec not found", "tur": "string"},
        "arka": {"tamam": "arka"},
        "odak": {},
        "baslik": {"tamam": BASLIK},
        "icBoyut": {"tamam": {"width": 560, "height": 360}},
        "suslu": {"tamam": False},
        "buyutulebilir": {"tamam": False},
        "buyutmeGecisi": {},
        "buyuk": {"tamam": False},
        "surum": {"tamam": "1.0.0"},
        "kok": {"tamam": "a/c"},
        "yokDosya": {"tamam": 404},
        "turler": {"tamam": [["text/css", True], ["text/plain", True], ["text/html", True]]},
        "olay": {"metin": "a\"b</script>\u2028"},
        "birakilanOlay": "yok",
        "gecersizOlay": {"hata": "invalid event name", "tur": "string"},
    }
    for ad, d in beklenen.items():
        esit(ad, r.get(ad), d)
    if "hata" not in r.get("yabanciIstek", {}):
        raise Hata("başka kökene istek engellenmedi: %r" % r.get("yabanciIstek"))
    politika = r.get("politika", {}).get("tamam") or ""
    if not politika.startswith("default-src 'self'; img-src 'self' data:; font-src 'self'; "
                               "style-src 'self' 'unsafe-inline'; script-src 'self' 'sha256-"):
        raise Hata("politika başlığı: %r" % politika)


def senaryo_sayfa(deneme, cikti_klasoru):
    s = Surec([deneme])
    kimlik = bekle(pencere_bul, 30, "pencere")
    sonuc = json.loads(s.satir("SONUC ")[len("SONUC "):])
    sayfa_sonucu_denetle(sonuc)
    geometri_denetle(kimlik)
    ekran_goruntusu(kimlik, os.path.join(cikti_klasoru, "pencere-deneme.png"))
    esit("ilk olay", s.satirlar[0], "OLAY hazir")
    kapat(kimlik, s)
    esit("son olaylar", s.satirlar[-2:], ["OLAY cikis", "OLAY bitti"])


def senaryo_kendin_kapat(deneme):
    s = Surec([deneme, "--kendin-kapat"])
    s.satir("SONUC ")
    esit("çıkış kodu", s.bitir(), 0)
    esit("son olaylar", s.satirlar[-2:], ["OLAY cikis", "OLAY bitti"])


def kendi_penceresi(deneme, argumanlar, ortam, ilk_kimlik):
    """A later start that must show a window of its own and run until that window is closed."""
    s = Surec([deneme] + argumanlar, ortam)
    kimlik = bekle(lambda: next((k for k in pencereler() if k != ilk_kimlik), None), 30,
                   "kendi penceresi: %r" % argumanlar)
    kapat(kimlik, s)
    return s


def senaryo_adres(deneme):
    # With the session bus of the test and without any: the same behaviour.
    veri_yolsuz = dict(os.environ, DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent/lk-veri-yolu")
    for ortam in (None, veri_yolsuz):
        ilk = Surec([deneme, "--guncelle"], ortam)
        kimlik = bekle(pencere_bul, 30, "pencere")
        ilk.satir("SONUC ")
        if any(x.startswith("OLAY adres") for x in ilk.satirlar):
            raise Hata("URL olmayan argüman adres olayı oldu")
        # Every start but a lone URL of the scheme shows a window of its own while one is open.
        for argumanlar in (["--kaldir"], ["--guncelle"], [], ["https://lumikarta.com/"],
                           ["lumikarta-sarnilova://guncelle", "--kaldir"]):
            kendi = kendi_penceresi(deneme, argumanlar, ortam, kimlik)
            adresler = [a for a in argumanlar if ":" in a]
            esit("kendi adres olayları", [x for x in kendi.satirlar if x.startswith("OLAY adres")],
                 ["OLAY adres " + a for a in adresler])
        # A lone URL of the scheme, in any case and with or without "//", goes to the open window.
        for adres in ("lumikarta-sarnilova://guncelle", "LumiKarta-Sarnilova:guncelle"):
            ikinci = Surec([deneme, adres], ortam)
            esit("ikinci sürecin çıkış kodu", ikinci.bitir(), 0)
            esit("ikinci sürecin çıktısı", ikinci.satirlar, [])
            ilk.satir("OLAY adres " + adres)
        esit("ilk pencerenin adres olayları", [x for x in ilk.satirlar if x.startswith("OLAY adres")],
             ["OLAY adres lumikarta-sarnilova://guncelle", "OLAY adres LumiKarta-Sarnilova:guncelle"])
        yuk = json.loads(ilk.satir("SAYFA-OLAYI ")[len("SAYFA-OLAYI "):])
        esit("sayfaya giden olay", yuk, {"yuk": {"adres": "lumikarta-sarnilova://guncelle",
                                                  "zor": "'\"</script>\\\u2028"}})
        kapat(kimlik, ilk)


def senaryo_ilk_adres(deneme):
    # A first start with the URL: the window opens and the URL arrives as a run event too.
    s = Surec([deneme, "lumikarta-sarnilova://guncelle"])
    kimlik = bekle(pencere_bul, 30, "pencere")
    s.satir("OLAY adres lumikarta-sarnilova://guncelle")
    s.satir("SONUC ")
    kapat(kimlik, s)


def senaryo_program(program, cikti_klasoru):
    # The page runs the real commands: the program gets a temporary HOME and the stand-ins of
    # the macOS programs, and the uninstall screen, which waits for a click, so that the page
    # asks only for its state (no update service, nothing installed).
    ev = tempfile.mkdtemp(prefix="lk-pencere-ev-")
    taklit = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "taklit")
    os.environ.update({"HOME": ev, "PATH": taklit + ":" + os.environ.get("PATH", "/usr/bin:/bin"),
                       "LK_TAKLIT_KOK": ev})
    try:
        # "--pkg" asks the update service, which only a test build points at loopback:
        # tests/e2e runs it against its own server.
        r = subprocess.run([program, "--guncelle", "--sessiz"], capture_output=True, timeout=30)
        esit("--sessiz çıkış kodu", r.returncode, 0)
        esit("--sessiz çıktısı", (r.stdout, r.stderr), (b"", b""))
        s = Surec([program, "--kaldir"])
        kimlik = bekle(pencere_bul, 30, "pencere")
        geometri_denetle(kimlik)
        ekran_goruntusu(kimlik, os.path.join(cikti_klasoru, "pencere.png"))
        # With the window open: a URL of the scheme goes to it, "--guncelle" opens another.
        r = subprocess.run([program, "lumikarta-sarnilova://guncelle"], capture_output=True, timeout=60)
        esit("URL ile başlatma", (r.returncode, r.stdout, kendi_hatasi(r.stderr)), (0, b"", []))
        esit("açık pencereler", pencereler(), [kimlik])
        kendi_penceresi(program, ["--guncelle"], None, kimlik)
        kapat(kimlik, s)
        esit("standart hata", kendi_hatasi(s.hata), [])
    finally:
        klasoru_sil(ev)


def senaryo_ekransiz(program):
    # A display that nothing serves: the start names it, aborts, and leaves HOME untouched.
    numara = next(n for n in range(4700, 5700)
                  if not os.path.exists("/tmp/.X11-unix/X%d" % n) and not os.path.exists("/tmp/.X%d-lock" % n))
    ev = tempfile.mkdtemp(prefix="lk-ekransiz-")
    try:
        ortam = {"HOME": ev, "PATH": os.environ.get("PATH", "/usr/bin:/bin"), "DISPLAY": ":%d" % numara}
        r = subprocess.run([program], capture_output=True, timeout=60, env=ortam)
        esit("çıkış", r.returncode, -6)
        esit("standart çıktı", r.stdout, b"")
        esit("standart hata", r.stderr.decode("utf-8", "replace"),
             "LumiKarta kurulum penceresi açılamadı: cannot open display: :%d\n" % numara)
        esit("HOME altında yazılan", sorted(os.listdir(ev)), [])
    finally:
        klasoru_sil(ev)


def konum(kimlik):
    bilgi = calistir("xwininfo", "-id", kimlik)
    return tuple(int(re.search(ad + r":\s+(-?\d+)", bilgi).group(1))
                 for ad in ("Absolute upper-left X", "Absolute upper-left Y"))


def yeni_satir(surec, onek, once):
    """Waits for a line beginning with `onek` after the first `once` lines."""
    return bekle(lambda: next((x for x in surec.satirlar[once:] if x.startswith(onek)), None), 30,
                 "'%s' satırı (%s)" % (onek, surec.satirlar[once:]))


def surukle(s, kimlik, x, y, hedef, tasinir):
    """Presses the primary button at (x, y) of the window, on the element `hedef`, moves the
    pointer by (60, 30) and releases it; checks that the window followed when `tasinir`, or
    stayed."""
    once = len(s.satirlar)
    basta = konum(kimlik)
    calistir("xdotool", "mousemove", "--window", kimlik, str(x), str(y))
    calistir("xdotool", "mousedown", "1")
    # The page saw the press after the framework got its drag request, if the press made one.
    basis = json.loads(yeni_satir(s, 'ISARET {"basildi"', once)[len("ISARET "):])
    esit("basılan öğe", basis["basildi"], hedef)
    for _ in range(6):
        calistir("xdotool", "mousemove_relative", "--", "10", "5")
    calistir("xdotool", "mouseup", "1")
    if tasinir:
        beklenen = (basta[0] + 60, basta[1] + 30)
        bekle(lambda: konum(kimlik) == beklenen, 30, "pencerenin %r konumuna gelmesi" % (beklenen,))
    else:
        # Once the page has the release, every motion before it has been handled.
        yeni_satir(s, 'ISARET {"birakildi"', once)
        esit("sürüklemeden sonra konum", konum(kimlik), basta)


def cift_tikla(s, gozcu, kimlik):
    """Double-clicks the drag region; returns the maximise requests that it caused."""
    once = len(s.satirlar)
    bas = len(gozcu.satirlar)
    calistir("xdotool", "mousemove", "--window", kimlik, "400", "200")
    calistir("xdotool", "click", "--repeat", "2", "--delay", "80", "1")
    yeni_satir(s, 'ISARET {"ciftTik"', once)
    # The page minimises after the double-click: what the double-click asked for comes first.
    return gozcu.buyutme_istekleri(kimlik, bas, gozcu.kucultme(kimlik, bas))


def senaryo_surukle(deneme):
    with Gozcu() as gozcu:
        s = Surec([deneme])
        kimlik = bekle(pencere_bul, 30, "pencere")
        s.satir("SONUC ")
        # On a child of the region (the header's text) nothing moves.
        surukle(s, kimlik, 40, 37, "cocuk", False)
        # On the region itself the window follows the pointer.
        surukle(s, kimlik, 400, 200, "ust", True)
        # A double-click asks to toggle maximisation, which this window refuses: no request
        # reaches the window manager and the size stays.
        esit("büyütme istekleri", cift_tikla(s, gozcu, kimlik), [])
        geometri_denetle_boyut(kimlik)
        kapat(kimlik, s)
        # The same double-click on a window that may be maximised asks for it.
        s = Surec([deneme, "--buyutulebilir"])
        kimlik = bekle(pencere_bul, 30, "büyütülebilir pencere")
        s.satir("SONUC ")
        istekler = {tuple(x.split()[2:]) for x in cift_tikla(s, gozcu, kimlik)}
        esit("büyütme istekleri", istekler, {("1", "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ")})
        kapat(kimlik, s)


def geometri_denetle_boyut(kimlik):
    bilgi = calistir("xwininfo", "-id", kimlik)
    esit("genişlik", int(re.search(r"Width:\s+(\d+)", bilgi).group(1)), 560)
    esit("yükseklik", int(re.search(r"Height:\s+(\d+)", bilgi).group(1)), 360)


def x_ozelligi(kimlik, ad):
    m = re.search(r'"(.*)"', calistir("xprop", "-id", kimlik, ad))
    if not m:
        raise Hata("%s yok" % ad)
    return m.group(1)


def gdbus(hedef, yol, yontem, *argumanlar):
    r = subprocess.run(["gdbus", "call", "--session", "--dest", hedef, "--object-path", yol, "--method", yontem,
                        *argumanlar], capture_output=True, text=True, timeout=30)
    if r.returncode != 0:
        raise Hata("gdbus %s: %s" % (yontem, r.stderr))
    return r.stdout


def son_giris(s):
    girisler = [json.loads(x[len("ISARET "):])["giris"] for x in s.satirlar if x.startswith('ISARET {"giris"')]
    return girisler[-1] if girisler else None


def giris_bekle(s, deger, ne):
    bekle(lambda: son_giris(s) == deger, 30, "%s: giriş %r (son: %r)" % (ne, deger, son_giris(s)))


def tus(kimlik, *tuslar):
    calistir("xdotool", "windowfocus", "--sync", kimlik)
    calistir("xdotool", "key", "--clearmodifiers", *tuslar)


def senaryo_menu(deneme):
    with Gozcu() as gozcu:
        s = Surec([deneme])
        kimlik = bekle(pencere_bul, 30, "pencere")
        s.satir("SONUC ")
        # Nothing is drawn inside the frameless window: its size is the page's.
        geometri_denetle_boyut(kimlik)

        # The application's menu, exported for a desktop that shows application menus.
        veri_yolu = x_ozelligi(kimlik, "_GTK_UNIQUE_BUS_NAME")
        menu = gdbus(veri_yolu, x_ozelligi(kimlik, "_GTK_MENUBAR_OBJECT_PATH"), "org.gtk.Menus.Start",
                     "[%s]" % ",".join(str(i) for i in range(32)))
        for etiket, eylem in (("Çık", "app.quit"), ("Pencereyi Kapat", "win.close"), ("Geri Al", "win.undo"),
                              ("Yinele", "win.redo"), ("Kes", "win.cut"), ("Kopyala", "win.copy"),
                              ("Yapıştır", "win.paste"), ("Tümünü Seç", "win.select-all"),
                              ("Küçült", "win.minimize"), ("Büyüt", "win.maximize"),
                              ("Tam Ekran", "win.fullscreen")):
            if not re.search(r"'action': <'%s'>, 'label': <'%s'>" % (re.escape(eylem), re.escape(etiket)), menu):
                raise Hata("menüde %s (%s) yok: %s" % (etiket, eylem, menu))
        for baslik in ("Dosya", "Düzen", "Görünüm", "Pencere"):
            if "'label': <'%s'>" % baslik not in menu:
                raise Hata("menüde %s yok" % baslik)
        # What the window's settings forbid is offered disabled.
        pencere_yolu = x_ozelligi(kimlik, "_GTK_WINDOW_OBJECT_PATH")
        eylemler = dict(re.findall(r"'([a-z-]+)': \((true|false)",
                                   gdbus(veri_yolu, pencere_yolu, "org.gtk.Actions.DescribeAll")))
        esit("pencere eylemleri", eylemler,
             {"close": "true", "minimize": "true", "maximize": "false", "fullscreen": "false", "undo": "true",
              "redo": "true", "cut": "true", "copy": "true", "paste": "true", "select-all": "true"})

        # The edit commands from the keyboard, on the page's focused text field.
        tus(kimlik, "m", "e", "r", "h", "a", "b", "a")
        giris_bekle(s, "merhaba", "yazı")
        tus(kimlik, "ctrl+a", "ctrl+x")
        giris_bekle(s, "", "kes")
        tus(kimlik, "ctrl+v", "ctrl+v")
        giris_bekle(s, "merhabamerhaba", "yapıştır")
        tus(kimlik, "ctrl+z")
        giris_bekle(s, "merhaba", "geri al")
        tus(kimlik, "ctrl+shift+z")
        giris_bekle(s, "merhabamerhaba", "yinele")
        # The same commands from the menu, as a desktop's menu calls them.
        for eylem in ("select-all", "cut"):
            gdbus(veri_yolu, pencere_yolu, "org.gtk.Actions.Activate", eylem, "[]", "{}")
        giris_bekle(s, "", "menüden kes")
        gdbus(veri_yolu, pencere_yolu, "org.gtk.Actions.Activate", "paste", "[]", "{}")
        giris_bekle(s, "merhabamerhaba", "menüden yapıştır")

        # Minimise asks the window manager; Close Window ends the run as the close button does.
        bas = len(gozcu.satirlar)
        tus(kimlik, "ctrl+m")
        gozcu.kucultme(kimlik, bas)
        tus(kimlik, "ctrl+w")
        esit("Ctrl+W çıkış kodu", s.bitir(), 0)
        esit("son olaylar", s.satirlar[-2:], ["OLAY cikis", "OLAY bitti"])

    # Quit ends the application with status 0, as closing its window does.
    s = Surec([deneme])
    kimlik = bekle(pencere_bul, 30, "pencere")
    s.satir("SONUC ")
    tus(kimlik, "ctrl+q")
    esit("Ctrl+Q çıkış kodu", s.bitir(), 0)
    esit("son olaylar", s.satirlar[-2:], ["OLAY cikis", "OLAY bitti"])


def senaryo_gtest(program):
    r = subprocess.run([program], capture_output=True, text=True, timeout=100)
    sys.stdout.write(r.stdout[-4000:])
    esit("gtest çıkış kodu", r.returncode, 0)


def klasoru_sil(yol):
    # The web process of WebKit may still be writing its shader cache for a moment after the
    # window closed: try again briefly instead of failing the test over a cache file.
    for _ in range(20):
        shutil.rmtree(yol, ignore_errors=True)
        if not os.path.exists(yol):
            return
        time.sleep(0.25)


ARACLAR = {}

if __name__ == "__main__":
    senaryo = sys.argv[1]
    ARACLAR["kapat"] = sys.argv[2]
    ARACLAR["gozcu"] = os.path.join(os.path.dirname(sys.argv[2]), "x_gozcu")
    argumanlar = sys.argv[3:]
    # GTK, fontconfig and WebKit keep caches under HOME: give them a temporary one.
    ev = tempfile.TemporaryDirectory(prefix="lk-pencere-", ignore_cleanup_errors=True)
    os.environ["HOME"] = ev.name
    for ad, alt in (("XDG_CACHE_HOME", ".cache"), ("XDG_CONFIG_HOME", ".config"), ("XDG_DATA_HOME", ".local/share")):
        os.environ[ad] = os.path.join(ev.name, alt)
    try:
        with Xvfb():
            {"sayfa": senaryo_sayfa, "kendin-kapat": senaryo_kendin_kapat, "adres": senaryo_adres,
             "ilk-adres": senaryo_ilk_adres, "program": senaryo_program,
             "gtest": senaryo_gtest, "surukle": senaryo_surukle,
             "ekransiz": senaryo_ekransiz, "menu": senaryo_menu}[senaryo](*argumanlar)
    except Hata as e:
        print("BAŞARISIZ:", e)
        klasoru_sil(ev.name)
        sys.exit(1)
    klasoru_sil(ev.name)
    print("tamam")
