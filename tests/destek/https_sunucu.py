#!/usr/bin/env python3
"""A small HTTPS server on loopback that the tests script per request path.

Certificates: the folder given with --klasor holds a test certificate authority (kok.pem,
kok.key) and a server certificate for "localhost" and 127.0.0.1 signed by it (sunucu.pem,
sunucu.key). Missing files are made with the openssl command; nothing is ever fetched.
  --sertifika-uret KLASOR   only make the certificates and exit (used at configure time)
  --bos-port                only print a port that is free on loopback right now, from below
                            the system's range for outgoing connections, so that no client
                            takes it later (used when a test build is configured)

Serving:
  --klasor KLASOR           certificate folder (made when missing)
  --port N                  0 (the default) lets the system choose; a fixed port for builds
                            whose endpoints point here
  --senaryo DOSYA           JSON scenario, read again for every connection and request, so a
                            test may rewrite it between steps
  --kayit DOSYA             one JSON line is appended per TCP connection and per request
  --port-dosyasi DOSYA      the chosen port is written there (and always printed as the
                            first line "PORT <n>" on standard output)

Scenario:
  {
    "durgun": false,          accept TCP connections and then say nothing, not even TLS
    "yollar": {
      "/yol": {
        "durum": 200,                      status (302 when "yonlendir" is given)
        "basliklar": {"Ad": "deger"},      extra response headers
        "govde": "text",                   body from UTF-8 text, or
        "govde_dosyasi": "/abs/yol",       body from a file, or
        "govde_boyu": 1048576,             that many filler bytes ("x"), or
        "sonsuz": true,                    filler without end and without Content-Length
        "yonlendir": "https://...",        Location header
        "takil": "baslik" | "govde",       stall before the headers / after half the body
        "kes": true,                       close the connection after half the body
        "komut": ["/bin/prog", "arg"]      started (not waited for) when the path is asked
        "bekle_dosya": "/abs/yol"          answer only once that file exists (at most 60 s)
      }
    }
  }
A path missing from the scenario answers 404. The query part of a request is ignored.
The server runs until it gets SIGTERM or SIGINT.
"""

import argparse
import errno
import http.server
import json
import os
import random
import signal
import socket
import ssl
import subprocess
import sys
import tempfile
import threading
import time

PARCA = 64 * 1024


def sertifika_uret(klasor):
    """Makes the test authority and the server certificate unless both already exist."""
    os.makedirs(klasor, exist_ok=True)
    dosyalar = [os.path.join(klasor, a) for a in ("kok.pem", "kok.key", "sunucu.pem", "sunucu.key")]
    if all(os.path.exists(d) for d in dosyalar):
        return
    kok_pem, kok_key, sunucu_pem, sunucu_key = dosyalar

    def calistir(*arguman):
        subprocess.run(["openssl", *arguman], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

    eliptik = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
    calistir("req", "-x509", *eliptik, "-keyout", kok_key, "-out", kok_pem, "-days", "3650",
             "-subj", "/CN=LumiKarta Test Kok Sertifikasi",
             "-addext", "basicConstraints=critical,CA:TRUE",
             "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    with tempfile.TemporaryDirectory() as gecici:
        istek = os.path.join(gecici, "sunucu.csr")
        uzanti = os.path.join(gecici, "uzanti.cnf")
        with open(uzanti, "w", encoding="ascii") as f:
            f.write("basicConstraints=CA:FALSE\n"
                    "keyUsage=critical,digitalSignature,keyEncipherment\n"
                    "extendedKeyUsage=serverAuth\n"
                    "subjectAltName=DNS:localhost,IP:127.0.0.1\n")
        calistir("req", "-new", *eliptik, "-keyout", sunucu_key, "-out", istek, "-subj", "/CN=localhost")
        calistir("x509", "-req", "-in", istek, "-CA", kok_pem, "-CAkey", kok_key,
                 "-set_serial", str(int.from_bytes(os.urandom(8), "big")),
                 "-days", "825", "-extfile", uzanti, "-out", sunucu_pem)
    for d in (kok_key, sunucu_key):
        os.chmod(d, 0o600)


def bos_port():
    """A port that nothing listens on, on 127.0.0.1 nor on ::1 (curl tries both for
    "localhost"), chosen at random so that two build folders configured one after the other
    get different ones."""
    alt = 20000
    try:
        with open("/proc/sys/net/ipv4/ip_local_port_range", encoding="ascii") as f:
            ust = int(f.read().split()[0]) - 1
    except (OSError, ValueError, IndexError):
        ust = 32767
    if ust <= alt:
        alt, ust = 10000, 19999
    adaylar = list(range(alt, ust + 1))
    random.shuffle(adaylar)
    for port in adaylar:
        if all(bos_mu(aile, adres, port) for aile, adres in
               ((socket.AF_INET, "127.0.0.1"), (socket.AF_INET6, "::1"))):
            return port
    raise SystemExit("no free port on loopback")


def bos_mu(aile, adres, port):
    try:
        with socket.socket(aile, socket.SOCK_STREAM) as s:
            s.bind((adres, port))
        return True
    except OSError as e:
        # A machine without IPv6 has nobody listening there either.
        return aile == socket.AF_INET6 and e.errno in (errno.EADDRNOTAVAIL, errno.EAFNOSUPPORT)


class Sunucu(http.server.ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, adres, baglam, senaryo, kayit):
        self.baglam = baglam
        self.senaryo_yolu = senaryo
        self.kayit_yolu = kayit
        self.kayit_kilidi = threading.Lock()
        self.durgun_soketler = []
        super().__init__(adres, Isleyici)

    def senaryo(self):
        if not self.senaryo_yolu:
            return {}
        try:
            with open(self.senaryo_yolu, encoding="utf-8") as f:
                return json.load(f)
        except (OSError, ValueError):
            return {}

    def kaydet(self, olay):
        if not self.kayit_yolu:
            return
        with self.kayit_kilidi, open(self.kayit_yolu, "a", encoding="utf-8") as f:
            f.write(json.dumps(olay, ensure_ascii=False) + "\n")

    def finish_request(self, istek, istemci_adresi):
        # The TLS handshake runs here, on the connection's own thread, so one silent client
        # never holds up the others.
        self.kaydet({"olay": "baglanti"})
        if self.senaryo().get("durgun"):
            self.durgun_soketler.append(istek)
            threading.Event().wait()
            return
        try:
            tls = self.baglam.wrap_socket(istek, server_side=True)
        except (ssl.SSLError, OSError):
            return
        try:
            self.RequestHandlerClass(tls, istemci_adresi, self)
        finally:
            try:
                tls.close()
            except OSError:
                pass

    def handle_error(self, request, client_address):
        # Clients that hang up (a cap reached, a time-out) are part of the tests.
        pass


class Isleyici(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, format, *args):  # noqa: A002 - quiet standard error
        pass

    def do_GET(self):
        yol = self.path.split("?", 1)[0]
        self.server.kaydet({"olay": "istek", "yontem": "GET", "yol": yol,
                            "basliklar": {k: v for k, v in self.headers.items()}})
        tarif = self.server.senaryo().get("yollar", {}).get(yol)
        if tarif is None:
            tarif = {"durum": 404, "govde": "bulunamadı"}
        komut = tarif.get("komut")
        if komut:
            subprocess.Popen(komut, stdin=subprocess.DEVNULL, start_new_session=True)
        bekle = tarif.get("bekle_dosya")
        if bekle:
            son = time.monotonic() + 60
            while not os.path.exists(bekle) and time.monotonic() < son:
                time.sleep(0.02)
        try:
            self.yanitla(tarif)
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError, OSError):
            pass
        self.close_connection = True

    def yanitla(self, tarif):
        if tarif.get("takil") == "baslik":
            threading.Event().wait()
        durum = tarif.get("durum", 302 if "yonlendir" in tarif else 200)
        self.send_response(durum)
        self.send_header("Connection", "close")
        if "yonlendir" in tarif:
            self.send_header("Location", tarif["yonlendir"])
        for ad, deger in tarif.get("basliklar", {}).items():
            self.send_header(ad, deger)

        if tarif.get("sonsuz"):
            self.end_headers()
            dolgu = b"x" * PARCA
            while True:
                self.wfile.write(dolgu)

        if "govde_dosyasi" in tarif:
            boy = os.path.getsize(tarif["govde_dosyasi"])
            kaynak = open(tarif["govde_dosyasi"], "rb")
        elif "govde_boyu" in tarif:
            boy = int(tarif["govde_boyu"])
            kaynak = DolguKaynagi(boy)
        else:
            veri = tarif.get("govde", "").encode("utf-8")
            boy = len(veri)
            kaynak = BaytKaynagi(veri)
        self.send_header("Content-Length", str(boy))
        self.end_headers()

        yarim = boy // 2 if (tarif.get("takil") == "govde" or tarif.get("kes")) else None
        gonderilen = 0
        with kaynak:
            while gonderilen < boy:
                istenen = PARCA if yarim is None else min(PARCA, yarim - gonderilen)
                if istenen <= 0:
                    break
                parca = kaynak.read(istenen)
                if not parca:
                    break
                self.wfile.write(parca)
                gonderilen += len(parca)
        self.wfile.flush()
        if yarim is not None and tarif.get("takil") == "govde":
            threading.Event().wait()


class BaytKaynagi:
    def __init__(self, veri):
        self.veri, self.konum = veri, 0

    def read(self, n):
        parca = self.veri[self.konum:self.konum + n]
        self.konum += len(parca)
        return parca

    def __enter__(self):
        return self

    def __exit__(self, *_):
        return False


class DolguKaynagi(BaytKaynagi):
    def __init__(self, boy):
        super().__init__(b"")
        self.kalan = boy

    def read(self, n):
        n = min(n, self.kalan)
        self.kalan -= n
        return b"x" * n


def main():
    ayr = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ayr.add_argument("--sertifika-uret", metavar="KLASOR")
    ayr.add_argument("--bos-port", action="store_true")
    ayr.add_argument("--klasor")
    ayr.add_argument("--port", type=int, default=0)
    ayr.add_argument("--senaryo")
    ayr.add_argument("--kayit")
    ayr.add_argument("--port-dosyasi")
    a = ayr.parse_args()

    if a.sertifika_uret:
        sertifika_uret(a.sertifika_uret)
        return 0
    if a.bos_port:
        print(bos_port())
        return 0
    if not a.klasor:
        ayr.error("--klasor is needed")
    sertifika_uret(a.klasor)

    baglam = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    baglam.load_cert_chain(os.path.join(a.klasor, "sunucu.pem"), os.path.join(a.klasor, "sunucu.key"))
    try:
        sunucu = Sunucu(("127.0.0.1", a.port), baglam, a.senaryo, a.kayit)
    except OSError as e:
        if not a.port:
            raise
        # The test build's endpoints name this port: another program took it after the build
        # was configured.
        sys.stderr.write(f"https_sunucu: port {a.port} on 127.0.0.1 cannot be used ({e.strerror}); "
                         "configure the test build again with -U TEST_SUNUCU_PORTU to have "
                         "a free one chosen, or with -DTEST_SUNUCU_PORTU=<port>\n")
        return 1
    port = sunucu.server_address[1]
    if a.port_dosyasi:
        with open(a.port_dosyasi, "w", encoding="ascii") as f:
            f.write(f"{port}\n")
    print(f"PORT {port}", flush=True)

    def dur(*_):
        threading.Thread(target=sunucu.shutdown, daemon=True).start()

    signal.signal(signal.SIGTERM, dur)
    signal.signal(signal.SIGINT, dur)
    sunucu.serve_forever(poll_interval=0.1)
    for s in sunucu.durgun_soketler:
        try:
            s.close()
        except OSError:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
