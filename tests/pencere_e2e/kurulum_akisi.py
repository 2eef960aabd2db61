#!/usr/bin/env python3
"""The real installer's window under a private Xvfb: the page's install flow, through the real
bridge, to the installed plugin and the finished screen; then the uninstall flow. Run as
    dbus-run-session -- kurulum_akisi.py PROGRAM TAKLIT_KLASORU CIKTI_KLASORU SURUM_ADRESI UYGULAMALAR

The program gets a temporary HOME and the stand-ins of the macOS programs first on PATH. Its
version endpoint must be on loopback (a test build): nothing listens there during this test, so
the preparation falls back to the built-in package without any traffic leaving the machine.
Exits 77 (skipped) for a build whose endpoint is not on loopback."""
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "unit", "pencere"))
import pencere_testi as pt  # noqa: E402  (Xvfb, processes, window look-up, screenshots)

ATLANDI = 77
TERRA = (0xC4, 0x5D, 0x3E)  # the primary button's colour (--terra)


def dugme_bul(kimlik, yol):
    """The centre of the primary button in the window's footer, from a screenshot."""
    pt.ekran_goruntusu(kimlik, yol)
    metin = subprocess.run(["convert", yol, "txt:-"], capture_output=True, text=True, timeout=60,
                           check=True).stdout
    noktalar = []
    for satir in metin.splitlines()[1:]:
        # "x,y: (r,g,b[,a])  #RRGGBB  ..."
        konum, _, renk = satir.partition(":")
        x, y = (int(v) for v in konum.split(","))
        if y < 360 - 90:
            continue
        r, g, b = (int(float(v)) for v in renk.strip().split(")")[0].strip("( ").split(",")[:3])
        if all(abs(a - b_) <= 6 for a, b_ in zip((r, g, b), TERRA)):
            noktalar.append((x, y))
    if len(noktalar) < 200:
        return None
    xs = sorted(p[0] for p in noktalar)
    ys = sorted(p[1] for p in noktalar)
    return (xs[0] + xs[-1]) // 2, (ys[0] + ys[-1]) // 2


def tikla(kimlik, nokta):
    subprocess.run(["xdotool", "mousemove", "--window", kimlik, str(nokta[0]), str(nokta[1]), "click", "1"],
                   check=True, timeout=30)


def surum_klasorleri(harici):
    if not os.path.isdir(harici):
        return []
    return sorted(a for a in os.listdir(harici) if a.startswith("com.lumikarta.sarnilova_"))


def senaryo(program, taklit, cikti_klasoru):
    gecici = tempfile.mkdtemp(prefix="lk-pencere-e2e-")
    try:
        ev = os.path.join(gecici, "ev")
        os.makedirs(ev)
        kayit = os.path.join(gecici, "kayit")
        os.environ.update({
            "HOME": ev,
            "PATH": taklit + ":" + os.environ.get("PATH", "/usr/bin:/bin"),
            "LK_TAKLIT_KOK": gecici,
            "LK_TAKLIT_KAYIT": kayit,
            "LK_TAKLIT_ID": "501",
            # GTK, fontconfig and WebKit keep caches under HOME as well.
            "XDG_CACHE_HOME": os.path.join(ev, ".cache"),
            "XDG_CONFIG_HOME": os.path.join(ev, ".config"),
            "XDG_DATA_HOME": os.path.join(ev, ".local/share"),
        })
        uxp = os.path.join(ev, "Library/Application Support/Adobe/UXP")
        harici = os.path.join(uxp, "Plugins/External")
        ps_json = os.path.join(uxp, "PluginsInfo/v1/PS.json")
        kopya = os.path.join(ev, "Applications/LumiKarta Sarnilova.app")
        gorev = os.path.join(ev, "Library/LaunchAgents/com.lumikarta.sarnilova.guncelle.plist")

        s = pt.Surec([program])
        kimlik = pt.bekle(pt.pencere_bul, 60, "pencere")
        # The page starts the install flow by itself: durum, hazirla, photoshop_acik, kur.
        klasorler = pt.bekle(lambda: surum_klasorleri(harici), 90, "eklenti klasörü")
        pt.esit("sürüm klasörleri", len(klasorler), 1)
        surum = klasorler[0][len("com.lumikarta.sarnilova_"):]
        pt.bekle(lambda: os.path.isfile(os.path.join(harici, klasorler[0], "manifest.json")), 30, "manifest.json")
        pt.bekle(lambda: os.path.isfile(gorev), 60, "başlangıç görevi")
        with open(ps_json, encoding="utf-8") as f:
            kayitlar = [p for p in json.load(f)["plugins"] if p.get("pluginId") == "com.lumikarta.sarnilova"]
        pt.esit("PS.json kaydı", [p.get("versionString") for p in kayitlar], [surum])
        if not os.path.isfile(os.path.join(kopya, "Contents/MacOS", os.path.basename(program))):
            raise pt.Hata("uygulama kopyası yok")
        with open(os.path.join(harici, klasorler[0], "kurulum-uygulamasi.json"), encoding="utf-8") as f:
            pt.esit("işaret dosyası", json.load(f)["protokol"], "lumikarta-sarnilova")

        # The finished screen: with no Photoshop found its footer holds the primary "Kapat" only.
        goruntu = os.path.join(cikti_klasoru, "pencere-kurulum-bitti.png")
        dugme = pt.bekle(lambda: dugme_bul(kimlik, goruntu), 30, "bitiş ekranının düğmesi")
        pt.kararli_goruntu(kimlik, goruntu)
        tikla(kimlik, dugme)
        # "Kapat" closes the window and the process ends with status 0; "Tekrar dene" on an
        # error screen would not.
        pt.esit("çıkış kodu", s.bitir(30), 0)
        pt.esit("standart hata", pt.kendi_hatasi(s.hata), [])

        with open(kayit, encoding="utf-8") as f:
            cagrilar = [satir.rstrip("\n").split("\t") for satir in f]
        pt.esit("görev çağrıları", [c for c in cagrilar if c[0] == "launchctl"],
                [["launchctl", "bootout", "gui/501/com.lumikarta.sarnilova.guncelle"],
                 ["launchctl", "bootstrap", "gui/501", gorev]])
        if not any(c[0] == "ditto" and c[2] == kopya + ".yeni" for c in cagrilar):
            raise pt.Hata("ditto çağrısı yok: %r" % cagrilar)

        # The uninstall flow: its screen's primary "Kaldır", then "Kapat" once removed.
        os.remove(kayit)
        s = pt.Surec([program, "--kaldir"])
        kimlik = pt.bekle(pt.pencere_bul, 60, "pencere")
        goruntu = os.path.join(cikti_klasoru, "pencere-kaldirma.png")
        dugme = pt.bekle(lambda: dugme_bul(kimlik, goruntu), 30, "Kaldır düğmesi")
        pt.kararli_goruntu(kimlik, goruntu)
        tikla(kimlik, dugme)
        pt.bekle(lambda: not surum_klasorleri(harici) and not os.path.exists(gorev), 60, "kaldırma")
        with open(ps_json, encoding="utf-8") as f:
            pt.esit("PS.json kaydı", [p for p in json.load(f)["plugins"]
                                      if p.get("pluginId") == "com.lumikarta.sarnilova"], [])
        # The footer buttons are hidden while the job runs: a button now is the final "Kapat".
        dugme = pt.bekle(lambda: dugme_bul(kimlik, goruntu), 30, "Kapat düğmesi")
        pt.kararli_goruntu(kimlik, goruntu)
        tikla(kimlik, dugme)
        pt.esit("çıkış kodu", s.bitir(30), 0)
        pt.esit("standart hata", pt.kendi_hatasi(s.hata), [])
        with open(kayit, encoding="utf-8") as f:
            pt.esit("kaldırma çağrıları", [satir.rstrip("\n").split("\t") for satir in f],
                    [["launchctl", "bootout", "gui/501/com.lumikarta.sarnilova.guncelle"]])
        # The shell started by the uninstall removes the copy three seconds later, after the
        # process has ended.
        pt.bekle(lambda: not os.path.exists(kopya), 30, "uygulama kopyasının silinmesi")
    finally:
        shutil.rmtree(gecici, ignore_errors=True)


if __name__ == "__main__":
    program, taklit, cikti, surum_adresi, uygulamalar = sys.argv[1:6]
    if not (surum_adresi.startswith("https://localhost:") or surum_adresi.startswith("https://127.0.0.1:")):
        print("atlandı: the version endpoint of this build is not on loopback (configure with "
              "tests/e2e/test-ayarlari.sh, as test.sh does)")
        sys.exit(ATLANDI)
    if os.path.exists(uygulamalar):
        print("atlandı: %s exists; the installer would put its copy there" % uygulamalar)
        sys.exit(ATLANDI)
    try:
        with pt.Xvfb():
            senaryo(program, taklit, cikti)
    except pt.Hata as e:
        print("BAŞARISIZ:", e)
        sys.exit(1)
    print("tamam")
