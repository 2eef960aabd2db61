"""Checks the application bundle the build lays out: its information property list, and the
icon it names, which must be a well-formed .icns of PNG images."""
import os
import plistlib
import struct
import sys
import zlib

paket, simgeler = sys.argv[1], sys.argv[2]
hatalar = []


def bekle(kosul, mesaj):
    if not kosul:
        hatalar.append(mesaj)


def png_boyutu(veri):
    bekle(veri[:8] == b"\x89PNG\r\n\x1a\n", "PNG imzası yok")
    uzunluk, tur = struct.unpack(">I4s", veri[8:16])
    bekle(tur == b"IHDR" and uzunluk == 13, "IHDR yok")
    g, y, derinlik, renk = struct.unpack(">IIBB", veri[16:26])
    crc = struct.unpack(">I", veri[29:33])[0]
    bekle(crc == zlib.crc32(veri[12:29]) & 0xFFFFFFFF, "IHDR CRC bozuk")
    bekle((derinlik, renk) == (8, 6), "8 bit RGBA değil")
    return g, y


with open(os.path.join(paket, "Contents", "Info.plist"), "rb") as f:
    bilgi = plistlib.load(f)
beklenen = {
    "CFBundleIdentifier": "com.lumikarta.sarnilova.kurulum",
    "CFBundleName": "LumiKarta Sarnilova",
    "CFBundleDisplayName": "LumiKarta Sarnilova",
    "CFBundleExecutable": "lumikarta-sarnilova-kurulum",
    "CFBundleShortVersionString": "1.0.0",
    "CFBundleVersion": "1.0.0",
    "CFBundlePackageType": "APPL",
    "CFBundleIconFile": "icon",
    "LSMinimumSystemVersion": "11.0",
}
for anahtar, deger in beklenen.items():
    bekle(bilgi.get(anahtar) == deger, f"{anahtar}: {bilgi.get(anahtar)!r}")
semalar = [s for t in bilgi.get("CFBundleURLTypes", []) for s in t.get("CFBundleURLSchemes", [])]
bekle(semalar == ["lumikarta-sarnilova"], f"URL şemaları: {semalar!r}")
bekle(os.access(os.path.join(paket, "Contents", "MacOS", bilgi["CFBundleExecutable"]), os.X_OK),
      "çalıştırılabilir dosya yok")

with open(os.path.join(paket, "Contents", "Resources", "icon.icns"), "rb") as f:
    icns = f.read()
with open(os.path.join(simgeler, "icon.icns"), "rb") as f:
    bekle(icns == f.read(), "paketteki simge icons/icon.icns değil")
bekle(icns[:4] == b"icns" and struct.unpack(">I", icns[4:8])[0] == len(icns), "icns başlığı")
BOYUT = {b"icp4": 16, b"icp5": 32, b"icp6": 64, b"ic07": 128, b"ic08": 256, b"ic09": 512,
         b"ic10": 1024, b"ic11": 32, b"ic12": 64, b"ic13": 256, b"ic14": 512}
yer, turler = 8, []
while yer < len(icns):
    tur, uzunluk = struct.unpack(">4sI", icns[yer:yer + 8])
    bekle(tur in BOYUT and uzunluk > 8 and yer + uzunluk <= len(icns), f"icns girdisi {tur!r}")
    if tur in BOYUT:
        bekle(png_boyutu(icns[yer + 8:yer + uzunluk]) == (BOYUT[tur], BOYUT[tur]), f"{tur!r} boyu")
    turler.append(tur)
    yer += max(uzunluk, 8)
bekle({b"ic07", b"ic08"} <= set(turler), f"icns türleri: {turler!r}")

for ad, n in (("32x32.png", 32), ("128x128.png", 128), ("128x128@2x.png", 256)):
    with open(os.path.join(simgeler, ad), "rb") as f:
        bekle(png_boyutu(f.read()) == (n, n), ad)
with open(os.path.join(simgeler, "icon.ico"), "rb") as f:
    ico = f.read()
bekle(struct.unpack("<HHH", ico[:6])[:2] == (0, 1), "ico başlığı")

if hatalar:
    print("\n".join(hatalar))
    sys.exit(1)
