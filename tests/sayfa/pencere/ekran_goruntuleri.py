#!/usr/bin/env python3
"""Screenshots of every screen of the page in the real window: WebKitGTK under a private Xvfb,
the page embedded as the program embeds it, its commands answered from a scenario.

Run as  dbus-run-session -- ekran_goruntuleri.py GERCEK_PENCERE CIKTI_KLASORU

Writes CIKTI_KLASORU/<screen>.png and checks that each shows the page drawn with its style sheet:
the navy window card at its corners and, where the screen has one, the accent primary button in
the footer. Exits non-zero with a message on the first failure."""
import json
import os
import re
import subprocess
import sys
import tempfile
import time

# The window tests' own helpers: private Xvfb, program runner, window search, screenshot.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "unit", "pencere"))
from pencere_testi import Hata, Surec, Xvfb, bekle, ekran_goruntusu, pencere_bul  # noqa: E402

LACIVERT = (30, 36, 51)
TERRA = (196, 93, 62)

PS = {"ad": "Photoshop 2025", "yol": "/Applications/Adobe Photoshop 2025/Adobe Photoshop 2025.app"}


def durum(**degisiklik):
    d = {"mod_": "kur", "paket": "0.8.5", "kurulu": None, "photoshoplar": [PS],
         "acik": False, "arm": False, "platform": "mac"}
    d.update(degisiklik)
    return {"deger": d}


def cevaplar(**degisiklik):
    c = {
        "durum": durum(),
        "hazirla": {"deger": "0.8.5"},
        "kur": {"deger": "0.8.5"},
        "kaldir": {"deger": None},
        "photoshop_acik": {"deger": False},
        "photoshop_kapat": {"deger": True},
        "photoshop_baslat": {"deger": None},
        "baglanti": {"deger": None},
    }
    c.update(degisiklik)
    return {"cevaplar": c}


UZUN_HATA = ("PS.json yazılamadı (/Users/ayse/Library/Application Support/Adobe/UXP/PluginsInfo/v1/"
             + "CokUzunBirKlasorAdi" * 6 + "/PS.json): " + "Disk dolu; yer açıp yeniden dene. " * 10)

# name: (scenario, primary button expected, further pixels: (x, y, colour, whether it must be
# that colour or must not)). A screen is taken once it passes its checks and stands still.
SENARYOLAR = {
    # The bar at 70 %, not at 12 or 35: the fill reaches past x = 300.
    "akis": (cevaplar(durum=durum(kurulu="0.8.5"), hazirla={"deger": "0.8.10"}, kur={"bekle": True}), False,
             [(300, 188, LACIVERT, False)]),
    # The card with its button under the progress bar, and the footer's "Vazgeç" below it.
    "ps-acik": (cevaplar(photoshop_acik={"deger": True}), None,
                [(437, 238, TERRA, True), (100, 180, LACIVERT, False), (496, 313, LACIVERT, False)]),
    "bitti": (cevaplar(), True, []),
    "kurulu": (cevaplar(durum=durum(kurulu="0.8.5")), True, []),
    "arm": (cevaplar(durum=durum(arm=True)), True, []),
    "kaldir": (cevaplar(durum=durum(mod_="kaldir", kurulu="0.8.5")), True, []),
    "hata": (cevaplar(kur={"hata": "PS.json okunamadı: Permission denied (os error 13)"},
                      hazirla=[{"deger": "0.8.5"}, {"bekle": True}]), True, []),
    # A message too long for the window scrolls in its own area; the footer stays in place.
    "hata-uzun": (cevaplar(kur={"hata": UZUN_HATA}), True, []),
}

# Screens reached by a double-click on the primary button of a screen above: the first click
# runs the flow again, and its "Vazgeç" that comes in the button's place lets the second click
# pass, so the window stays open. name: (screen, point, primary button expected, pixels)
CIFT_TIKLAMALAR = {
    "cift-tik-tekrar-dene": ("hata", (500, 312), None, [(40, 188, LACIVERT, False), (300, 188, LACIVERT, True)]),
}


def piksel(yol, x, y):
    cikti = subprocess.run(["convert", yol, "-format", "%%[pixel:p{%d,%d}]" % (x, y), "info:"],
                           capture_output=True, text=True, timeout=30, check=True).stdout
    sayilar = re.findall(r"[\d.]+%?", cikti)
    if len(sayilar) < 3:
        raise Hata("piksel okunamadı: %r" % cikti)

    def kanal(s):
        return round(float(s[:-1]) * 2.55) if s.endswith("%") else round(float(s))
    return tuple(kanal(s) for s in sayilar[:3])


def yakin(gercek, beklenen, pay=6):
    return all(abs(a - b) <= pay for a, b in zip(gercek, beklenen))


def boyut(yol):
    cikti = subprocess.run(["identify", "-format", "%w %h", yol], capture_output=True, text=True,
                           timeout=30, check=True).stdout
    return tuple(int(x) for x in cikti.split())


def pikseller(yol):
    return subprocess.run(["convert", yol, "rgba:-"], capture_output=True, timeout=30, check=True).stdout


def denetle(ad, yol, ana_dugme, ekler):
    if boyut(yol) != (560, 360):
        raise Hata("%s: ekran görüntüsü %r, beklenen 560×360" % (ad, boyut(yol)))
    # Inside the rounded corners at the bottom, where the glow of the top-right corner is gone.
    for x, y in ((20, 340), (540, 340)):
        p = piksel(yol, x, y)
        if not yakin(p, LACIVERT):
            raise Hata("%s: (%d, %d) lacivert değil: %r" % (ad, x, y, p))
    if ana_dugme is None:
        pass  # the scenario's own pixels say what the footer holds
    elif ana_dugme:
        p = piksel(yol, 515, 318)
        if not yakin(p, TERRA):
            raise Hata("%s: birincil düğme görünmüyor, (515, 318) = %r" % (ad, p))
    else:
        p = piksel(yol, 515, 318)
        if not yakin(p, LACIVERT):
            raise Hata("%s: birincil düğme olmamalı, (515, 318) = %r" % (ad, p))
        # The screens without a primary button are the flow's: its progress bar must be drawn,
        # so that a picture taken before the page answered its state does not pass for one.
        p = piksel(yol, 40, 188)
        if yakin(p, LACIVERT, 20):
            raise Hata("%s: ilerleme çubuğu görünmüyor, (40, 188) = %r" % (ad, p))
    for x, y, renk, olmali in ekler:
        p = piksel(yol, x, y)
        if yakin(p, renk, 20) != olmali:
            raise Hata("%s: (%d, %d) = %r, %s %r" % (ad, x, y, p, "beklenen" if olmali else "olmamalı", renk))


def ekrani_bekle(ad, kimlik, yol, ana_dugme, ekler):
    """Saves the window once the screen passes its checks and two pictures in a row are the
    same (its animations are over). A loaded machine gets a while."""
    son = time.monotonic() + 60
    onceki = None
    while True:
        ekran_goruntusu(kimlik, yol)
        try:
            denetle(ad, yol, ana_dugme, ekler)
            simdiki = pikseller(yol)
            if simdiki == onceki:
                return
            onceki = simdiki
        except Hata:
            if time.monotonic() > son:
                raise
            onceki = None


def main():
    program, cikti = sys.argv[1], sys.argv[2]
    os.makedirs(cikti, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="sayfa-pencere-") as gecici, Xvfb():
        # The web view keeps caches and settings under HOME: give it one of its own.
        os.environ.update(HOME=gecici,
                          XDG_CONFIG_HOME=os.path.join(gecici, ".config"),
                          XDG_CACHE_HOME=os.path.join(gecici, ".cache"),
                          XDG_DATA_HOME=os.path.join(gecici, ".local", "share"))
        for ad, (senaryo, ana_dugme, ekler) in SENARYOLAR.items():
            senaryo_yolu = os.path.join(gecici, ad + ".json")
            with open(senaryo_yolu, "w", encoding="utf-8") as f:
                json.dump(senaryo, f, ensure_ascii=False)
            p = Surec([program, senaryo_yolu])
            try:
                kimlik = bekle(pencere_bul, 60, ad + ": pencere")
                p.satir("KOMUT durum ", 60)
                yol = os.path.join(cikti, ad + ".png")
                ekrani_bekle(ad, kimlik, yol, ana_dugme, ekler)
                print("%s: %s" % (ad, yol), flush=True)
                for cift, (ekran, (x, y), ana, ek) in CIFT_TIKLAMALAR.items():
                    if ekran != ad:
                        continue
                    subprocess.run(["xdotool", "mousemove", "--window", kimlik, str(x), str(y),
                                    "click", "--repeat", "2", "--delay", "80", "1"], check=True, timeout=30)
                    yol = os.path.join(cikti, cift + ".png")
                    ekrani_bekle(cift, kimlik, yol, ana, ek)
                    if p.p.poll() is not None or pencere_bul() != kimlik:
                        raise Hata("%s: pencere kapandı" % cift)
                    print("%s: %s" % (cift, yol), flush=True)
            finally:
                # The next screen's program must not find this one still on the session bus.
                p.p.terminate()
                p.p.wait(20)
    print("%d ekran görüntüsü: %s" % (len(SENARYOLAR), cikti))


if __name__ == "__main__":
    try:
        main()
    except Hata as e:
        print("BAŞARISIZ: %s" % e, flush=True)
        sys.exit(1)
