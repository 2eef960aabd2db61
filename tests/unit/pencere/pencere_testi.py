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

    def __init__(self, komut):
        self.satirlar = []
        self.hata = b""
        self.p = subprocess.Popen(komut, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        threading.Thread(target=self._oku, daemon=True).start()
        threading.Thread(target=self._hata_oku, daemon=True).start()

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
            return self.p.wait(sure)
        except subprocess.TimeoutExpired:
            self.p.kill()
            raise Hata("süreç bitmedi")


def calistir(*komut):
    return subprocess.run(komut, capture_output=True, text=True, timeout=30).stdout


def pencere_bul():
    cikti = calistir("xdotool", "search", "--onlyvisible", "--name", "^%s$" % BASLIK)
    kimlikler = cikti.split()
    return kimlikler[0] if kimlikler else None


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
    bekle(boyandi, 20, "sayfanın boyanması")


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


def senaryo_adres(deneme):
    ilk = Surec([deneme, "--guncelle"])
    kimlik = bekle(pencere_bul, 30, "pencere")
    ilk.satir("SONUC ")
    if any(x.startswith("OLAY adres") for x in ilk.satirlar):
        raise Hata("URL olmayan argüman adres olayı oldu")
    ikinci = Surec([deneme, "lumikarta-sarnilova://guncelle"])
    esit("ikinci sürecin çıkış kodu", ikinci.bitir(), 0)
    esit("ikinci sürecin çıktısı", ikinci.satirlar, [])
    ilk.satir("OLAY adres lumikarta-sarnilova://guncelle")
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
        kapat(kimlik, s)
        esit("standart hata", s.hata, b"")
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


def surukle(kimlik, x, y):
    """Presses the primary button at (x, y) of the window, moves the pointer, releases it."""
    calistir("xdotool", "mousemove", "--window", kimlik, str(x), str(y))
    calistir("xdotool", "mousedown", "1")
    time.sleep(0.5)
    for _ in range(6):
        calistir("xdotool", "mousemove_relative", "--", "10", "5")
        time.sleep(0.05)
    calistir("xdotool", "mouseup", "1")
    time.sleep(0.5)


def senaryo_surukle(deneme):
    s = Surec([deneme])
    kimlik = bekle(pencere_bul, 30, "pencere")
    s.satir("SONUC ")
    once = konum(kimlik)
    # On a child of the region (the header's text) nothing moves.
    surukle(kimlik, 40, 37)
    esit("alt öğeden sürükleme", konum(kimlik), once)
    # On the region itself the window follows the pointer.
    surukle(kimlik, 400, 200)
    esit("bölgeden sürükleme", konum(kimlik), (once[0] + 60, once[1] + 30))
    # A double-click asks to toggle maximisation, which this window ignores.
    calistir("xdotool", "mousemove", "--window", kimlik, "400", "200")
    calistir("xdotool", "click", "--repeat", "2", "--delay", "80", "1")
    time.sleep(0.8)
    geometri_denetle_boyut(kimlik)
    kapat(kimlik, s)


def geometri_denetle_boyut(kimlik):
    bilgi = calistir("xwininfo", "-id", kimlik)
    esit("genişlik", int(re.search(r"Width:\s+(\d+)", bilgi).group(1)), 560)
    esit("yükseklik", int(re.search(r"Height:\s+(\d+)", bilgi).group(1)), 360)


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
             "ekransiz": senaryo_ekransiz}[senaryo](*argumanlar)
    except Hata as e:
        print("BAŞARISIZ:", e)
        klasoru_sil(ev.name)
        sys.exit(1)
    klasoru_sil(ev.name)
    print("tamam")
