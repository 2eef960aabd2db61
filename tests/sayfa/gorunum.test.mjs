// The page's look as the browser computes it: what shows before the script runs, the hidden
// rule, layout, steps, buttons, selection, focus, fonts, animations and reduced motion.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { ortamHazirla, senaryoYap, sunucuAc } from "./ortak.mjs";

const { ac } = ortamHazirla();

// A page whose start-up waits for `durum` forever: nothing moves unless the test moves it.
const DURGUN = () => senaryoYap({ cevaplar: { durum: { bekle: true } } });

const RENK = {
  lacivert: "rgb(30, 36, 51)",
  lacivert2: "rgb(42, 51, 71)",
  sessiz: "rgb(136, 150, 176)",
  metin: "rgb(232, 236, 244)",
  terra: "rgb(196, 93, 62)",
  terraAcik: "rgb(212, 117, 90)",
  altin: "rgb(201, 169, 97)",
  hata: "rgb(240, 160, 138)",
  beyaz: "rgb(255, 255, 255)",
};

function gorunenler(s) {
  return s.sayfa.evaluate(() => {
    const sec = ["header.ust", ".logo", "#alt", ".ekran", "#ps-acik", "#ps-bilgi", "#d-ikinci", "#d-ana"];
    const sonuc = {};
    for (const q of sec) sonuc[q] = [...document.querySelectorAll(q)].some((e) => e.checkVisibility());
    return sonuc;
  });
}

describe("teslim edildiği hâliyle belge", { timeout: 240_000 }, () => {
  const YALNIZ_UST = {
    "header.ust": true, ".logo": true, "#alt": true,
    ".ekran": false, "#ps-acik": false, "#ps-bilgi": false, "#d-ikinci": false, "#d-ana": false,
  };

  it("betik yüklenmezse yalnız başlık, logo ve alt başlık görünür", async (t) => {
    const s = await ac(t, DURGUN(), { betikYok: true, saat: false, sorunBekle: true });
    assert.deepEqual(await gorunenler(s), YALNIZ_UST);
    // Nobody is left to say that the fonts are in: the card shows after its own delay.
    await s.sayfa.waitForFunction(() => document.querySelector(".pencere").checkVisibility({ opacityProperty: true, visibilityProperty: true }),
      null, { timeout: 10_000 });
    const d = await s.sayfa.evaluate(() => {
      const logo = document.querySelector(".logo");
      const kart = getComputedStyle(document.querySelector(".pencere"));
      return {
        logo: [logo.naturalWidth, logo.naturalHeight, logo.getAttribute("draggable"), logo.alt],
        kose: kart.borderTopLeftRadius,
        zemin: kart.backgroundColor,
        govde: getComputedStyle(document.body).backgroundColor,
        alt: document.getElementById("alt").textContent,
        baslik: document.title,
        dil: document.documentElement.lang,
        standart: document.compatMode,
        ilerle: [document.getElementById("ilerle").style.width, document.querySelector(".ilerle").hasAttribute("aria-valuenow")],
      };
    });
    assert.deepEqual(d.logo, [390, 120, "false", "LumiKarta"]);
    assert.equal(d.kose, "12px");
    assert.equal(d.zemin, RENK.lacivert);
    assert.equal(d.govde, "rgba(0, 0, 0, 0)");
    assert.equal(d.alt, "Sarnilova eklentisi · Photoshop");
    assert.equal(d.baslik, "LumiKarta Sarni");
    assert.equal(d.dil, "tr");
    assert.equal(d.standart, "CSS1Compat");
    assert.deepEqual(d.ilerle, ["", false]);
  });

  it("köprü yoksa betik başta durur ve ekran açılmaz", async (t) => {
    const s = await ac(t, { kopruYok: true }, { saat: false, sorunBekle: true });
    assert.deepEqual(await gorunenler(s), YALNIZ_UST);
    assert.ok(s.konsol.some((m) => m.startsWith("pageerror")));
  });

  it("hidden, kartın flex ve rozetin grid düzenini yener", async (t) => {
    const s = await ac(t, DURGUN(), { saat: false });
    const d = await s.sayfa.evaluate(() => {
      const goster = (el) => getComputedStyle(el).display;
      const kart = document.getElementById("ps-acik");
      const tik = document.querySelector(".tik");
      document.getElementById("e-bitti").hidden = false;
      const once = [goster(kart), goster(tik)];
      kart.hidden = false;
      tik.hidden = true;
      return { once, sonra: [goster(kart), goster(tik)] };
    });
    assert.deepEqual(d.once, ["none", "grid"]);
    assert.deepEqual(d.sonra, ["flex", "none"]);
  });

  it("yalnız başlık ve ana alan sürükleme bölgesidir; logo basışı ana alana geçirir", async (t) => {
    const s = await ac(t, senaryoYap(), { azHareket: true });
    await s.gec(700); // the installed-or-not decision is made; akis shows with its footer
    const d = await s.sayfa.evaluate(() => {
      const isaretli = [...document.querySelectorAll("[data-cerceve-drag-region]")].map((e) => e.className + "=" + JSON.stringify(e.getAttribute("data-cerceve-drag-region")));
      const orta = (el) => {
        const r = el.getBoundingClientRect();
        return [r.left + r.width / 2, r.top + r.height / 2];
      };
      // The framework moves the window only when the pressed element itself is marked.
      const ne = ([x, y]) => {
        const el = document.elementFromPoint(x, y);
        const ad = el.id ? "#" + el.id : el.tagName.toLowerCase() + "." + el.className;
        return el.hasAttribute("data-cerceve-drag-region") ? "surukler:" + ad : ad;
      };
      const ekran = document.getElementById("e-akis").getBoundingClientRect();
      const alt = document.querySelector(".alt-sat").getBoundingClientRect();
      return {
        isaretli,
        logo: ne(orta(document.querySelector(".logo"))),
        altBaslik: ne(orta(document.getElementById("alt"))),
        bosluk: ne([300, (ekran.bottom + alt.top) / 2]),
        ustBos: ne([100, 17]),
        spacer: ne(orta(document.querySelector(".bosluk"))),
      };
    });
    assert.deepEqual(d.isaretli, ['ust=""', 'ic=""']);
    assert.equal(d.logo, "surukler:main.ic");
    assert.equal(d.altBaslik, "#alt");
    assert.equal(d.bosluk, "surukler:main.ic");
    assert.equal(d.ustBos, "surukler:header.ust");
    assert.doesNotMatch(d.spacer, /surukler/);
  });
});

describe("yerleşim ve renkler", { timeout: 240_000 }, () => {
  it("bitti ekranında ölçüler: logo, alt başlık, ekran, alt satır düğmeleri", async (t) => {
    const s = await ac(t, senaryoYap(), { azHareket: true });
    await s.gec(700 + 600 + 450);
    const d = await s.sayfa.evaluate(() => {
      const r = (q) => document.querySelector(q).getBoundingClientRect();
      return {
        ust: r(".ust").height,
        kapat: [r("#kapat").right, r("#kapat").width, r("#kapat").height],
        logo: [r(".logo").left, r(".logo").width, r(".logo").height, r(".logo").top],
        alt: r("#alt").top - r(".logo").bottom,
        ekran: r("#e-bitti").top - r("#alt").bottom,
        tik: [r(".tik").width, r(".tik").height, getComputedStyle(document.querySelector(".tik")).borderRadius],
        baslik: r("#bitti-baslik").top - r(".tik").bottom,
        metin: r("#bitti-metin").top - r("#bitti-baslik").bottom,
        ana: [r("#d-ana").right, r("#d-ana").bottom],
        ikinciSolda: r("#d-ikinci").right + 12 === r("#d-ana").left,
        baslikYazi: getComputedStyle(document.getElementById("bitti-baslik")).fontFamily,
        baslikBoy: getComputedStyle(document.getElementById("bitti-baslik")).fontSize,
        govdeYazi: getComputedStyle(document.body).fontFamily,
      };
    });
    assert.equal(d.ust, 34);
    assert.deepEqual(d.kapat, [554, 34, 26]);
    assert.equal(d.logo[0], 30);
    assert.equal(d.logo[1], 190);
    assert.ok(Math.abs(d.logo[2] - 58.46) < 0.1, "logo yüksekliği " + d.logo[2]);
    assert.equal(d.logo[3], 40);
    assert.equal(d.alt, 8);
    assert.equal(d.ekran, 26);
    assert.deepEqual(d.tik, [56, 56, "50%"]);
    assert.equal(d.baslik, 14);
    assert.equal(d.metin, 10);
    assert.deepEqual(d.ana, [526, 334]);
    assert.ok(d.ikinciSolda);
    assert.equal(d.baslikYazi, "Fraunces, Georgia, serif");
    assert.equal(d.baslikBoy, "21px");
    assert.match(d.govdeYazi, /^Inter, "Segoe UI", system-ui, sans-serif$/);
  });

  it("adım durumları: boşta, etkin ve bitmiş", async (t) => {
    const s = await ac(t, senaryoYap({ cevaplar: { photoshop_acik: { bekle: true } } }), { azHareket: true });
    await s.sayfa.evaluate(() => document.querySelector('.adim[data-adim="2"]').classList.add("on"));
    await s.gec(700); // step 1 done, step 2 marked active above, step 3 idle
    const d = await s.sayfa.evaluate(() => [1, 2, 3].map((n) => {
      const li = document.querySelector(`.adim[data-adim="${n}"]`);
      const cs = (el) => getComputedStyle(el);
      const n_ = li.querySelector(".n");
      return {
        zemin: cs(n_).backgroundColor,
        rakam: cs(li.querySelector("i")).display,
        rakamRengi: cs(li.querySelector("i")).color,
        tik: cs(li.querySelector("svg")).display,
        tikRengi: cs(li.querySelector("svg")).stroke,
        etiket: cs(li).color,
        kalinlik: cs(li).fontWeight,
        cap: n_.getBoundingClientRect().width,
      };
    }));
    assert.deepEqual(d[0], { zemin: RENK.altin, rakam: "none", rakamRengi: RENK.metin, tik: "block", tikRengi: RENK.lacivert, etiket: RENK.metin, kalinlik: "400", cap: 22 });
    assert.deepEqual(d[1], { zemin: RENK.terra, rakam: "block", rakamRengi: RENK.beyaz, tik: "none", tikRengi: RENK.lacivert, etiket: RENK.beyaz, kalinlik: "600", cap: 22 });
    assert.deepEqual(d[2], { zemin: RENK.lacivert2, rakam: "block", rakamRengi: RENK.sessiz, tik: "none", tikRengi: RENK.lacivert, etiket: RENK.sessiz, kalinlik: "400", cap: 22 });
    const cz = await s.sayfa.evaluate(() => [...document.querySelectorAll(".cz")].map((e) => Math.round(e.getBoundingClientRect().width)));
    assert.equal(cz[0], cz[1]);
  });

  it("başlık düğmeleri, birincil ve devre dışı düğme imleç altında", async (t) => {
    const s = await ac(t, senaryoYap({ cevaplar: { hazirla: { bekle: true } } }), { saat: false, azHareket: true });
    const zemin = (q) => s.sayfa.evaluate((q_) => getComputedStyle(document.querySelector(q_)).backgroundColor, q);
    await s.sayfa.hover("#kucult");
    assert.equal(await zemin("#kucult"), "rgba(255, 255, 255, 0.07)");
    await s.sayfa.hover("#kapat");
    assert.equal(await zemin("#kapat"), "rgb(196, 43, 28)");
    assert.equal(await s.sayfa.evaluate(() => getComputedStyle(document.querySelector("#kapat svg")).stroke), RENK.beyaz);

    // The primary button: accent, lighter under the pointer; disabled it never reacts.
    await s.sayfa.evaluate(() => {
      const b = document.getElementById("d-ana");
      b.textContent = "Kapat";
      b.hidden = false;
    });
    assert.equal(await zemin("#d-ana"), RENK.terra);
    await s.sayfa.hover("#d-ana");
    assert.equal(await zemin("#d-ana"), RENK.terraAcik);
    assert.equal(await s.sayfa.evaluate(() => getComputedStyle(document.getElementById("d-ana")).cursor), "pointer");
    await s.sayfa.evaluate(() => { document.getElementById("d-ana").disabled = true; });
    await s.sayfa.mouse.down();
    const d = await s.sayfa.evaluate(() => {
      const cs = getComputedStyle(document.getElementById("d-ana"));
      return [cs.backgroundColor, cs.color, cs.cursor];
    });
    await s.sayfa.mouse.up();
    assert.deepEqual(d, [RENK.lacivert2, RENK.sessiz, "default"]);
  });

  it("yalnız hata metni seçilebilir", async (t) => {
    const uzun = "PS.json okunamadı: " + "çok uzun bir neden ".repeat(12);
    const s = await ac(t, senaryoYap({ cevaplar: { durum: { hata: uzun } } }), { saat: false, azHareket: true });
    const secim = async (q) => {
      const r = await s.sayfa.locator(q).boundingBox();
      await s.sayfa.evaluate(() => window.getSelection().removeAllRanges());
      await s.sayfa.mouse.move(r.x + 2, r.y + 4);
      await s.sayfa.mouse.down();
      await s.sayfa.mouse.move(r.x + r.width - 2, r.y + r.height - 4, { steps: 5 });
      await s.sayfa.mouse.up();
      return s.sayfa.evaluate(() => window.getSelection().toString());
    };
    assert.equal(await secim("#e-hata .buyuk"), "");
    assert.equal(await secim("#alt"), "");
    assert.notEqual(await secim("#hata-metin"), "");
    const d = await s.sayfa.evaluate(() => {
      const el = document.getElementById("hata-metin");
      return [getComputedStyle(el).color, getComputedStyle(el).cursor, el.getBoundingClientRect().width, el.getClientRects().length];
    });
    assert.equal(d[0], RENK.hata);
    assert.equal(d[1], "text");
    assert.ok(d[2] <= 470, "hata metni 470 px'te kırılır: " + d[2]);
    // Too long for the window: clipped, never scrolled.
    await s.sayfa.mouse.wheel(0, 400);
    assert.equal(await s.sayfa.evaluate(() => [window.scrollY, document.querySelector(".pencere").scrollTop, document.querySelector(".ic").scrollTop].join()), "0,0,0");
  });

  it("klavye odağı altın çerçeve çizer, fare tıklaması çizmez", async (t) => {
    const s = await ac(t, senaryoYap({ cevaplar: { hazirla: { bekle: true } } }), { saat: false, azHareket: true });
    const cerceve = () => s.sayfa.evaluate(() => {
      const cs = getComputedStyle(document.activeElement);
      return [document.activeElement.id, cs.outlineStyle, cs.outlineWidth, cs.outlineColor, cs.outlineOffset];
    });
    await s.sayfa.hover("#d-ikinci");
    await s.sayfa.mouse.down();
    await s.sayfa.mouse.up();
    const fare = await cerceve();
    assert.equal(fare[0], "d-ikinci");
    assert.equal(fare[1], "none");
    await s.sayfa.keyboard.press("Shift+Tab");
    const klavye = await cerceve();
    assert.equal(klavye[0], "kapat");
    assert.deepEqual(klavye.slice(1), ["solid", "2px", RENK.altin, "2px"]);
  });
});

// Where the footer's buttons and the last text above them stand, and whether anything of the
// page is cut at the window's edges.
function sigma(s) {
  return s.sayfa.evaluate(() => {
    const r = (el) => el.getBoundingClientRect();
    const gorunur = (el) => el.checkVisibility();
    const dugmeler = ["d-ikinci", "d-ana"].map((i) => document.getElementById(i)).filter(gorunur);
    const ic = document.querySelector(".ic");
    const ustler = [...ic.children].filter((e) => gorunur(e) && !e.classList.contains("alt-sat"));
    const icerikAlti = Math.max(...ustler.map((e) => r(e).bottom));
    const metinler = [...document.querySelectorAll(".ekran:not([hidden]) .buyuk, .ekran:not([hidden]) .durum, #ps-acik:not([hidden]) p")]
      .filter(gorunur);
    return {
      dugmeAlti: Math.max(...dugmeler.map((d) => r(d).bottom)),
      dugmeUstu: Math.min(...dugmeler.map((d) => r(d).top)),
      icerikAlti,
      // A text wider than its box, or a box running past the column's right edge (34 + 470).
      tasanlar: metinler.filter((e) => e.scrollWidth > e.clientWidth + 1 || r(e).right > 34 + 470 + 1).map((e) => e.id || e.className),
    };
  });
}

describe("sığma", { timeout: 480_000 }, () => {
  const YOL = "PS.json okunamadı (/Users/ayse/Library/Application Support/Adobe/UXP/PluginsInfo/v1/"
    + "CokUzunBirKlasorAdi".repeat(8) + "/PS.json): Permission denied (os error 13)";

  it("boşluksuz uzun sözcük sütununda kırılır", async (t) => {
    const s = await ac(t, senaryoYap({ cevaplar: { kur: { hata: YOL } } }), { azHareket: true });
    await s.gec(700 + 600);
    assert.equal((await s.durumOku()).ekran, "hata");
    const d = await sigma(s);
    assert.deepEqual(d.tasanlar, []);
  });

  const durumlar = [
    ["Photoshop kartıyla kurulum akışı", senaryoYap({ cevaplar: { photoshop_acik: { deger: true } } }), 700, "ps"],
    ["Photoshop kartıyla kaldırma", senaryoYap({ durum: { mod_: "kaldir" }, cevaplar: { photoshop_acik: { deger: true } } }), "kaldir", "ps"],
    ["yedi satırlık hata", senaryoYap({ cevaplar: { kur: { hata: "PS.json yazılamadı: " + "disk dolu, yer açıp yeniden dene. ".repeat(14) } } }), 1300, "hata"],
    ["uzun yollu hata", senaryoYap({ cevaplar: { kur: { hata: YOL.repeat(3) } } }), 1300, "hata"],
  ];
  for (const [ad, senaryo, bekleme, tur] of durumlar) {
    it(ad + ": alt satır pencerenin içinde, üstünde ve altında boşlukla", async (t) => {
      const s = await ac(t, senaryo, { azHareket: true });
      if (bekleme === "kaldir") {
        await s.tikla("d-ana");
        await s.gec(0);
      } else {
        await s.gec(bekleme);
      }
      const durum = await s.durumOku();
      if (tur === "ps") assert.notEqual(durum.kart, null, "kart görünmüyor");
      if (tur === "hata") {
        assert.equal(durum.ekran, "hata");
        assert.deepEqual([durum.ikinci, durum.ana], ["Yardım", "Tekrar dene"]);
      }
      const d = await sigma(s);
      if (Number.isFinite(d.dugmeAlti)) {
        assert.ok(d.dugmeAlti <= 334 + 0.5, "düğmeler pencerenin alt kenarından 26 px içeride: " + d.dugmeAlti);
        assert.ok(d.dugmeUstu - d.icerikAlti >= 12, `düğmelerle metin arasında boşluk: ${d.icerikAlti} → ${d.dugmeUstu}`);
      }
      assert.ok(d.icerikAlti <= 334, "içerik pencerenin içinde: " + d.icerikAlti);
      assert.deepEqual(d.tasanlar, []);
      if (tur === "hata") {
        // The message scrolls in its own area, the page itself not at all.
        const k = await s.sayfa.evaluate(() => {
          const el = document.getElementById("hata-metin");
          const once = el.scrollTop;
          el.scrollTop = el.scrollHeight;
          return { tasar: el.scrollHeight > el.clientHeight, kaydi: el.scrollTop > once, ic: document.querySelector(".ic").scrollTop, sayfa: window.scrollY };
        });
        assert.deepEqual(k, { tasar: true, kaydi: true, ic: 0, sayfa: 0 });
      }
    });
  }
});

describe("yazı tipleri", { timeout: 480_000 }, () => {
  it("sayfa dört yazı dosyası gelmeden görünmez; ilk karede her harf yerindedir", async (t) => {
    let birak;
    const kapi = new Promise((r) => { birak = r; });
    const s = await ac(t, senaryoYap({ durum: { mod_: "kaldir" } }), {
      saat: false,
      yaziBekle: false,
      hazirlik: (sayfa) => sayfa.route("**/yazi/*", async (r) => {
        await kapi;
        await r.continue();
      }),
    });
    const gorunur = () => s.sayfa.evaluate(() => document.querySelector(".pencere").checkVisibility({ opacityProperty: true, visibilityProperty: true }));
    // The uninstall screen is there already ("Arşivdeki" needs the extended-Latin file).
    await s.sayfa.waitForFunction(() => !document.getElementById("e-kaldir").hidden);
    assert.equal(await gorunur(), false);
    birak();
    await s.sayfa.waitForFunction(() => document.documentElement.classList.contains("hazir"));
    assert.equal(await gorunur(), true);
    const durumlar = await s.sayfa.evaluate(() => [...document.fonts].map((f) => f.family + ":" + f.status));
    assert.deepEqual(durumlar, ["Inter:loaded", "Inter:loaded", "Fraunces:loaded", "Fraunces:loaded"]);
  });

  it("bir yazı dosyası gelmezse sayfa yine görünür", async (t) => {
    const sunucu = await sunucuAc({ eksik: ["/yazi/fraunces-latin-ext.woff2"] });
    t.after(() => sunucu.kapat());
    const s = await ac(t, DURGUN(), { saat: false, sunucu, sorunBekle: true });
    await s.sayfa.waitForFunction(() => document.documentElement.classList.contains("hazir"));
    assert.equal(await s.sayfa.evaluate(() => document.querySelector(".pencere").checkVisibility({ opacityProperty: true, visibilityProperty: true })), true);
  });

  it("dört yazı dosyası aralıklarıyla tanımlı; Türkçe harfler genişletilmiş dosyadan gelir", async (t) => {
    const sunucu = await sunucuAc();
    t.after(() => sunucu.kapat());
    const s = await ac(t, DURGUN(), { saat: false, sunucu });
    await s.sayfa.evaluate(() => document.fonts.ready.then(() => null));
    const yazilar = () => sunucu.istekler.filter((y) => y.startsWith("/yazi/")).sort();
    // Every screen's text needs both files of its family: all four come before the page shows.
    assert.deepEqual(yazilar(), ["/yazi/fraunces-latin-ext.woff2", "/yazi/fraunces-latin.woff2", "/yazi/inter-latin-ext.woff2", "/yazi/inter-latin.woff2"]);

    const yuzler = await s.sayfa.evaluate(() => [...document.fonts].map((f) => [f.family, f.weight, f.style, f.unicodeRange.split(",")[0].trim()]));
    assert.deepEqual(yuzler, [
      ["Inter", "400 700", "normal", "U+0-FF"],
      ["Inter", "400 700", "normal", "U+100-2BA"],
      ["Fraunces", "300 700", "normal", "U+0-FF"],
      ["Fraunces", "300 700", "normal", "U+100-2BA"],
    ]);

    // A title with ğ, ş and İ needs both Fraunces files; the screen's text (ş) both Inter files.
    await s.sayfa.evaluate(async () => {
      document.getElementById("kaldir-baslik").textContent = "Eklenti değiştirildi: İş";
      document.getElementById("e-kaldir").hidden = false;
      await document.fonts.ready;
    });
    assert.deepEqual(yazilar(), ["/yazi/fraunces-latin-ext.woff2", "/yazi/fraunces-latin.woff2", "/yazi/inter-latin-ext.woff2", "/yazi/inter-latin.woff2"]);
    const durumlar = await s.sayfa.evaluate(() => [...document.fonts].map((f) => f.family + ":" + f.status));
    assert.deepEqual(durumlar, ["Inter:loaded", "Inter:loaded", "Fraunces:loaded", "Fraunces:loaded"]);
    // Every weight the page uses is within the files' ranges: the faces render, not synthesise.
    const genislik = await s.sayfa.evaluate(() => {
      const c = document.createElement("canvas").getContext("2d");
      c.font = "700 21px Fraunces";
      const f = c.measureText("Eklenti güncellendi").width;
      c.font = "700 21px Georgia";
      return [f, c.measureText("Eklenti güncellendi").width];
    });
    assert.notEqual(genislik[0], genislik[1]);
  });
});

describe("canlandırmalar", { timeout: 240_000 }, () => {
  it("bitti ekranı: giriş, tik canlandırmaları ve çubuğun geçişi", async (t) => {
    const s = await ac(t, senaryoYap({ cevaplar: { photoshop_acik: { bekle: true } } }));
    await s.gec(700);
    const gecis = await s.sayfa.evaluate(() => {
      const cs = getComputedStyle(document.getElementById("ilerle"));
      return [cs.transitionProperty, cs.transitionDuration, cs.transitionTimingFunction];
    });
    assert.deepEqual(gecis, ["width", "0.6s", "cubic-bezier(0.22, 1, 0.36, 1)"]);
    await s.coz("photoshop_acik", false);
    await s.gec(600 + 450);
    const d = await s.sayfa.evaluate(() => {
      const tik = document.querySelector(".t-success-check");
      const ad = (a) => [a.animationName, a.effect.getTiming().duration, a.effect.getTiming().delay, a.effect.getKeyframes()[0].easing, a.effect.getTiming().fill];
      return {
        // The entrance is over within 250 ms of real time, so its rule is read, not the running animation.
        ekran: (() => {
          const cs = getComputedStyle(document.getElementById("e-bitti"));
          return [cs.animationName, cs.animationDuration, cs.animationTimingFunction, cs.animationIterationCount];
        })(),
        tik: tik.getAnimations().map(ad),
        yol: tik.querySelector("path").getAnimations().map(ad),
        yolStil: [getComputedStyle(tik.querySelector("path")).strokeDasharray],
        willChange: getComputedStyle(tik).willChange,
        display: getComputedStyle(tik).display,
      };
    });
    const yumusak = "cubic-bezier(0.22, 1, 0.36, 1)";
    assert.deepEqual(d.ekran, ["ekran-gir", "0.25s", yumusak, "1"]);
    assert.deepEqual(d.tik, [
      ["t-check-fade", 500, 0, yumusak, "forwards"],
      ["t-check-rotate", 500, 0, yumusak, "forwards"],
      ["t-check-blur", 500, 0, yumusak, "forwards"],
      ["t-check-bob", 500, 0, "cubic-bezier(0.34, 1.35, 0.64, 1)", "forwards"],
    ]);
    assert.deepEqual(d.yol, [["t-check-draw", 500, 80, yumusak, "forwards"]]);
    assert.deepEqual(d.yolStil, ["20px"]);
    assert.equal(d.willChange, "transform, opacity, filter");
    assert.equal(d.display, "grid");
  });

  it("azaltılmış hareket: tik hemen çizili ve görünür, giriş ve geçiş yok", async (t) => {
    const s = await ac(t, senaryoYap(), { azHareket: true });
    await s.gec(700 + 600 + 450);
    const d = await s.sayfa.evaluate(() => {
      const tik = document.querySelector(".t-success-check");
      const yol = tik.querySelector("path");
      return {
        durum: tik.dataset.state,
        saydamlik: getComputedStyle(tik).opacity,
        ofset: getComputedStyle(yol).strokeDashoffset,
        canlandirma: document.getAnimations().length,
        gecis: ["#ilerle", ".adim .n", ".dug"].map((q) => getComputedStyle(document.querySelector(q)).transitionDuration),
      };
    });
    assert.deepEqual(d, { durum: "in", saydamlik: "1", ofset: "0px", canlandirma: 0, gecis: ["0s", "0s", "0s"] });
  });
});
