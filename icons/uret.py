#!/usr/bin/python3
"""Draws the application's icon files: an opaque orange-red (232, 115, 74) rounded square on
a transparent ground, as PNG, Apple .icns (PNG entries) and Windows .ico (PNG entries).

Standard library only, and deterministic, so running it again gives the same bytes.
Run it from anywhere: it writes next to itself.
"""
import os
import struct
import zlib

RENK = (232, 115, 74)
KENAR = 0.08     # empty border, as a share of the size
YARICAP = 0.22   # corner radius, as a share of the size
ORNEK = 4        # sub-samples per axis for the smooth edge


def kaplama(x, y, n):
    """How much of pixel (x, y) the rounded square covers, 0..1."""
    bas = KENAR * n
    son = n - bas
    r = YARICAP * n
    ic = 0
    for i in range(ORNEK):
        for j in range(ORNEK):
            px = x + (i + 0.5) / ORNEK
            py = y + (j + 0.5) / ORNEK
            if not (bas <= px <= son and bas <= py <= son):
                continue
            # Distance to the nearest corner circle's centre, where a corner applies.
            cx = min(max(px, bas + r), son - r)
            cy = min(max(py, bas + r), son - r)
            if (px - cx) ** 2 + (py - cy) ** 2 <= r * r:
                ic += 1
    return ic / (ORNEK * ORNEK)


def png(n):
    satirlar = bytearray()
    for y in range(n):
        satirlar.append(0)  # filter: none
        for x in range(n):
            a = round(255 * kaplama(x, y, n))
            satirlar += bytes(RENK) + bytes([a]) if a else b"\0\0\0\0"
    def parca(tur, veri):
        return (struct.pack(">I", len(veri)) + tur + veri
                + struct.pack(">I", zlib.crc32(tur + veri) & 0xFFFFFFFF))
    return (b"\x89PNG\r\n\x1a\n"
            + parca(b"IHDR", struct.pack(">IIBBBBB", n, n, 8, 6, 0, 0, 0))
            + parca(b"IDAT", zlib.compress(bytes(satirlar), 9))
            + parca(b"IEND", b""))


def icns(resimler):
    # Each entry: four-letter type, big-endian length including its 8-byte header, PNG data.
    girdiler = [(tur, resimler[n]) for tur, n in (
        (b"icp4", 16), (b"icp5", 32), (b"ic11", 32), (b"icp6", 64), (b"ic12", 64),
        (b"ic07", 128), (b"ic13", 256), (b"ic08", 256), (b"ic14", 512), (b"ic09", 512),
        (b"ic10", 1024))]
    govde = b"".join(tur + struct.pack(">I", 8 + len(v)) + v for tur, v in girdiler)
    return b"icns" + struct.pack(">I", 8 + len(govde)) + govde


def ico(resimler):
    boyutlar = (16, 32, 48, 256)
    bas = struct.pack("<HHH", 0, 1, len(boyutlar))
    yer = 6 + 16 * len(boyutlar)
    dizin, veri = b"", b""
    for n in boyutlar:
        v = resimler[n]
        # 0 stands for 256 in the one-byte width and height.
        dizin += struct.pack("<BBBBHHII", n % 256, n % 256, 0, 0, 1, 32, len(v), yer)
        veri += v
        yer += len(v)
    return bas + dizin + veri


def main():
    burasi = os.path.dirname(os.path.abspath(__file__))
    resimler = {n: png(n) for n in (16, 32, 48, 64, 128, 256, 512, 1024)}
    dosyalar = {
        "32x32.png": resimler[32],
        "128x128.png": resimler[128],
        "128x128@2x.png": resimler[256],
        "icon.icns": icns(resimler),
        "icon.ico": ico(resimler),
    }
    for ad, veri in dosyalar.items():
        with open(os.path.join(burasi, ad), "wb") as f:
            f.write(veri)


if __name__ == "__main__":
    main()
