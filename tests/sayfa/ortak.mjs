// What every page test needs: a loopback server for arayuz/ that fills in the site placeholders
// and sends the application's content security policy, a stand-in for the native bridge that
// records each call and answers as scripted, and Playwright's clock for the page's timings.
import http from "node:http";
import { readFile } from "node:fs/promises";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { before, after } from "node:test";
import assert from "node:assert/strict";
import { tarayiciAc } from "./tarayici.mjs";

export const SAYFA_KLASORU = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../arayuz");
export const SITE_ADRESI = "https://lumikarta.com/";
export const SITE = "lumikarta.com";
// The page's clock stands still at this moment until a test moves it; call times are kept
// relative to it, so the first call of a page happens at 0.
export const SAAT_BASI = 100_000;
export const CSP = "default-src 'self'; img-src 'self' data:; font-src 'self'; style-src 'self' 'unsafe-inline'; script-src 'self'";

const TURLER = {
  ".html": "text/html; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".png": "image/png",
  ".woff2": "font/woff2",
};
const METIN = new Set([".html", ".css", ".js"]);

// Serves the page as the build embeds it. `istekler` lists every path asked for, so a test can
// see which font files the page loaded; `eksik` names paths to answer with 404.
export function sunucuAc({ eksik = [] } = {}) {
  const istekler = [];
  const sunucu = http.createServer(async (istek, yanit) => {
    const yol = decodeURIComponent(new URL(istek.url, "http://127.0.0.1").pathname);
    istekler.push(yol);
    // Chromium asks for this by itself; the page names no icon.
    if (yol === "/favicon.ico") {
      yanit.writeHead(204).end();
      return;
    }
    const goreli = yol === "/" ? "index.html" : yol.slice(1);
    const dosya = path.resolve(SAYFA_KLASORU, goreli);
    if (!dosya.startsWith(SAYFA_KLASORU + path.sep) || eksik.includes(yol)) {
      yanit.writeHead(404).end();
      return;
    }
    let veri;
    try {
      veri = await readFile(dosya);
    } catch {
      yanit.writeHead(404).end();
      return;
    }
    const uzanti = path.extname(dosya);
    if (METIN.has(uzanti)) {
      veri = Buffer.from(veri.toString("utf8").replaceAll("@SITE_ADRESI@", SITE_ADRESI).replaceAll("@SITE@", SITE));
    }
    yanit.writeHead(200, {
      "Content-Type": TURLER[uzanti] ?? "application/octet-stream",
      "Content-Security-Policy": CSP,
      "Cache-Control": "no-store",
    });
    yanit.end(veri);
  });
  return new Promise((coz) => {
    sunucu.listen(0, "127.0.0.1", () => {
      coz({
        adres: `http://127.0.0.1:${sunucu.address().port}/`,
        istekler,
        kapat: () => new Promise((k) => sunucu.close(k)),
      });
    });
  });
}

// Runs inside the page before its script. `senaryo.cevaplar` maps a command to its answer, or
// to a list of answers used one per call (the last one repeats). An answer is
// { deger, gecikme } (resolve), { hata, gecikme } (reject with that text) or { bekle: true }
// (left pending until the test settles it with `coz`). `senaryo.kopruYok` leaves the bridge out.
function kopruKur(senaryo) {
  if (senaryo.kopruYok) return;
  const cagrilar = [];
  const bekleyenler = [];
  const dinleyiciler = {};
  const siralar = {};
  window.__test = { cagrilar, bekleyenler, dinleyiciler, hatalar: [] };
  document.addEventListener("securitypolicyviolation", (e) => {
    window.__test.hatalar.push("CSP: " + e.violatedDirective + " " + e.blockedURI);
  });

  function kaydet(komut, args) {
    cagrilar.push({ komut, args: args === undefined ? null : args, zaman: Date.now() - senaryo.saatBasi });
  }
  function cevapBul(komut) {
    const c = senaryo.cevaplar[komut];
    if (!Array.isArray(c)) return c;
    const i = siralar[komut] ?? 0;
    siralar[komut] = i + 1;
    return c[Math.min(i, c.length - 1)];
  }
  function cevapla(komut, args) {
    kaydet(komut, args);
    const c = cevapBul(komut);
    if (c === undefined) return Promise.reject("bilinmeyen komut: " + komut);
    if (c.bekle) return new Promise((coz, ret) => bekleyenler.push({ komut, coz, ret }));
    const sonuc = () => ("hata" in c ? Promise.reject(c.hata) : Promise.resolve(c.deger));
    if (!c.gecikme) return sonuc();
    return new Promise((r) => setTimeout(r, c.gecikme)).then(sonuc);
  }
  const pencere = {
    label: "main",
    minimize: () => cevapla("pencere:minimize"),
    close: () => cevapla("pencere:close"),
    setFocus: () => cevapla("pencere:setFocus"),
  };
  senaryo.cevaplar["pencere:minimize"] ??= { deger: null };
  senaryo.cevaplar["pencere:close"] ??= { deger: null };
  senaryo.cevaplar["pencere:setFocus"] ??= { deger: null };
  senaryo.cevaplar["event:listen"] ??= { deger: null };
  window.__CERCEVE__ = {
    core: { invoke: (komut, args) => cevapla(komut, args) },
    event: {
      listen(ad, isleyici) {
        return cevapla("event:listen", { ad }).then(() => {
          (dinleyiciler[ad] ??= []).push(isleyici);
          return () => Promise.resolve();
        });
      },
      emit: () => Promise.resolve(),
    },
    window: { getCurrentWindow: () => pencere },
  };
}

export function durumYap(degisiklik = {}) {
  return {
    mod_: "kur",
    paket: "0.8.5",
    kurulu: null,
    photoshoplar: [{ ad: "Photoshop 2025", yol: "/Applications/Adobe Photoshop 2025/Adobe Photoshop 2025.app" }],
    acik: false,
    arm: false,
    platform: "mac",
    ...degisiklik,
  };
}

// A scenario with ordinary answers: state as given, Photoshop closed, everything succeeding.
export function senaryoYap({ durum = {}, cevaplar = {}, ...geri } = {}) {
  return {
    cevaplar: {
      durum: { deger: durumYap(durum) },
      hazirla: { deger: "0.8.5" },
      kur: { deger: "0.8.5" },
      kaldir: { deger: null },
      photoshop_acik: { deger: false },
      photoshop_kapat: { deger: true },
      photoshop_baslat: { deger: null },
      baglanti: { deger: null },
      ...cevaplar,
    },
    ...geri,
  };
}

// One browser and one server per test file; each test gets its own context and clock.
export async function ortamKur() {
  const tarayici = await tarayiciAc();
  const sunucu = await sunucuAc();
  return {
    tarayici,
    sunucu,
    async kapat() {
      await tarayici.close();
      await sunucu.kapat();
    },
    sayfaAc: (senaryo, secenek) => sayfaAc(tarayici, secenek?.sunucu ?? sunucu, senaryo, secenek),
  };
}

// For a test file: one browser and server for the file, and `ac(t, senaryo, secenek)` that opens
// the page for one test and, when the test ends, checks that the page logged no error and broke
// no content security rule (unless the test expects it: `sorunBekle`), then closes it.
export function ortamHazirla() {
  let ortam;
  before(async () => {
    ortam = await ortamKur();
  });
  after(() => ortam?.kapat());
  return {
    sunucu: () => ortam.sunucu,
    tarayici: () => ortam.tarayici,
    async ac(t, senaryo, secenek = {}) {
      const s = await ortam.sayfaAc(senaryo, secenek);
      t.after(async () => {
        const sorunlar = await s.sorunlar().catch((e) => [String(e)]);
        await s.kapat();
        if (!secenek.sorunBekle) assert.deepEqual(sorunlar, [], "sayfada hata ya da güvenlik ihlali");
      });
      return s;
    },
  };
}

// `hazirlik(sayfa)` runs before the page is opened (to hold back some files, for instance);
// `yaziBekle: false` returns without waiting for the page's fonts.
export async function sayfaAc(tarayici, sunucu, senaryo,
  { saat = true, azHareket = false, betikYok = false, hazirlik = null, yaziBekle = true } = {}) {
  const baglam = await tarayici.newContext({
    viewport: { width: 560, height: 360 },
    reducedMotion: azHareket ? "reduce" : "no-preference",
  });
  const sayfa = await baglam.newPage();
  const konsol = [];
  sayfa.on("console", (m) => {
    if (m.type() === "error" || m.type() === "warning") konsol.push(m.text());
  });
  sayfa.on("pageerror", (e) => konsol.push("pageerror: " + e.message));
  if (betikYok) await sayfa.route("**/uygulama.js", (r) => r.fulfill({ status: 404, body: "" }));
  if (saat) {
    await sayfa.clock.install({ time: 0 });
    await sayfa.clock.pauseAt(SAAT_BASI);
  }
  await sayfa.addInitScript(kopruKur, { ...senaryo, saatBasi: saat ? SAAT_BASI : 0 });
  if (hazirlik) await hazirlik(sayfa);
  // Held-back fonts also hold back the load event.
  await sayfa.goto(sunucu.adres, { waitUntil: yaziBekle ? "load" : "domcontentloaded" });
  if (yaziBekle) await sayfa.evaluate(() => document.fonts.ready.then(() => null));
  return new Sayfa(baglam, sayfa, konsol);
}

export class Sayfa {
  constructor(baglam, sayfa, konsol) {
    this.baglam = baglam;
    this.sayfa = sayfa;
    this.konsol = konsol;
  }
  kapat() {
    return this.baglam.close();
  }
  // Advances the page's clock, firing every timer due on the way and the work they start.
  async gec(ms) {
    await this.sayfa.clock.runFor(ms);
    await this.sayfa.evaluate(() => new Promise((r) => queueMicrotask(r)));
  }
  simdi() {
    return this.sayfa.evaluate(() => Date.now());
  }
  cagrilar(komut) {
    return this.sayfa.evaluate((k) => window.__test.cagrilar.filter((c) => !k || c.komut === k), komut ?? null);
  }
  // The calls of the program's own commands, in order, by name only.
  async komutlar() {
    return (await this.cagrilar()).map((c) => c.komut).filter((k) => !k.includes(":"));
  }
  coz(komut, deger) {
    return this.sayfa.evaluate(([k, d]) => {
      const i = window.__test.bekleyenler.findIndex((b) => b.komut === k);
      if (i < 0) throw new Error("bekleyen yok: " + k);
      window.__test.bekleyenler.splice(i, 1)[0].coz(d);
    }, [komut, deger]);
  }
  olay(ad) {
    return this.sayfa.evaluate((a) => {
      for (const f of window.__test.dinleyiciler[a] ?? []) f({ event: a, payload: null });
    }, ad);
  }
  // What the user sees: the visible screen, its texts, the footer and the card.
  durumOku() {
    return this.sayfa.evaluate(() => {
      const $ = (id) => document.getElementById(id);
      const gorunur = (el) => !el.hidden && getComputedStyle(el).display !== "none";
      const ekranlar = [...document.querySelectorAll(".ekran")].filter(gorunur).map((e) => e.id);
      const dugme = (el) => (gorunur(el) ? el.textContent : null);
      const adimlar = [1, 2, 3].map((n) => {
        const el = document.querySelector(`.adim[data-adim="${n}"]`);
        return el.classList.contains("on") ? "on" : el.classList.contains("bitti") ? "bitti" : "";
      });
      return {
        ekranlar,
        ekran: ekranlar.length === 1 ? ekranlar[0].slice(2) : null,
        ikinci: dugme($("d-ikinci")),
        ana: dugme($("d-ana")),
        anaEtkin: !$("d-ana").disabled,
        rozet: gorunur($("ps-bilgi")) ? $("ps-bilgi").textContent : null,
        kart: gorunur($("ps-acik")) ? $("ps-acik-metin").textContent : null,
        kartHtml: $("ps-acik-metin").innerHTML,
        kartDugme: $("ps-kapat").textContent,
        kartDugmeEtkin: !$("ps-kapat").disabled,
        durum: $("durum").textContent,
        ilerle: $("ilerle").parentElement.getAttribute("aria-valuenow"),
        ilerleGenislik: $("ilerle").style.width,
        adimlar,
        bittiBaslik: $("bitti-baslik").textContent,
        bittiMetin: $("bitti-metin").textContent,
        tik: document.querySelector(".t-success-check").getAttribute("data-state"),
        kuruluMetin: $("kurulu-metin").textContent,
        kaldirBaslik: $("kaldir-baslik").textContent,
        kaldirMetin: $("kaldir-metin").textContent,
        hataMetin: $("hata-metin").textContent,
      };
    });
  }
  // Clicks as a user could: only a displayed, enabled button.
  tikla(id) {
    return this.sayfa.evaluate((i) => {
      const el = document.getElementById(i);
      if (!el.checkVisibility() || el.disabled) throw new Error(i + " görünmüyor ya da devre dışı");
      el.click();
    }, id);
  }
  // Console errors and policy violations collected so far; a clean page has none.
  async sorunlar() {
    const sayfadakiler = await this.sayfa.evaluate(() => window.__test?.hatalar ?? []);
    return [...this.konsol, ...sayfadakiler];
  }
}
