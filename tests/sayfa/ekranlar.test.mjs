// The start-up's choice of the first screen, the uninstall and ARM screens, a failing `durum`,
// the title bar, and the page's version comparison.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { ortamHazirla, senaryoYap, SITE, SITE_ADRESI } from "./ortak.mjs";

const { ac } = ortamHazirla();

describe("açılış", { timeout: 240_000 }, () => {
  it("odak ister, durumu alır, olayı dinler ve Photoshop rozetini gösterir", async (t) => {
    const s = await ac(t, senaryoYap({ cevaplar: { hazirla: { bekle: true } } }));
    const cagrilar = (await s.cagrilar()).map((c) => c.komut);
    assert.deepEqual(cagrilar.slice(0, 2), ["pencere:setFocus", "durum"]);
    assert.ok(cagrilar.indexOf("event:listen") > cagrilar.indexOf("durum"));
    assert.deepEqual((await s.cagrilar("event:listen")).map((c) => c.args.ad), ["guncelle-kipi"]);
    assert.deepEqual((await s.cagrilar("durum")).map((c) => c.args), [null]);
    assert.equal((await s.durumOku()).rozet, "PsPhotoshop 2025 bulundu");
  });

  it("odak ve olay kaydı başarısız olsa da akış sürer, sayfada hata kalmaz", async (t) => {
    const s = await ac(t, senaryoYap({
      cevaplar: { "pencere:setFocus": { hata: "izin yok" }, "event:listen": { hata: "izin yok" } },
    }));
    await s.gec(700 + 600 + 450);
    assert.equal((await s.durumOku()).ekran, "bitti");
  });

  it("Photoshop bulunamadıysa rozet bunu söyler, bitti ekranında yalnız Kapat vardır", async (t) => {
    const s = await ac(t, senaryoYap({ durum: { photoshoplar: [] } }));
    assert.equal((await s.durumOku()).rozet, "PsPhotoshop bulunamadı");
    await s.gec(700 + 600 + 450);
    const d = await s.durumOku();
    assert.equal(d.bittiMetin, "Sürüm 0.8.5. Photoshop 2023 veya daha yenisini kurduğunda eklenti kendiliğinden görünür.");
    assert.deepEqual([d.ikinci, d.ana], [null, "Kapat"]);
  });

  it("durum reddederse hata ekranı gelir, rozet gizli kalır; Tekrar dene durumu yeniden sorar", async (t) => {
    const s = await ac(t, senaryoYap({
      durum: { kurulu: "0.8.5" },
      cevaplar: { durum: [{ hata: "HOME bulunamadı" }, { deger: { ...senaryoYap().cevaplar.durum.deger, kurulu: "0.8.5" } }] },
    }));
    let d = await s.durumOku();
    assert.equal(d.ekran, "hata");
    assert.equal(d.hataMetin, "HOME bulunamadı");
    assert.equal(d.rozet, null);
    assert.deepEqual([d.ikinci, d.ana], ["Yardım", "Tekrar dene"]);
    assert.deepEqual(await s.komutlar(), ["durum"]);
    assert.equal((await s.cagrilar("event:listen")).length, 0);

    await s.tikla("d-ana");
    assert.equal((await s.durumOku()).ekran, "akis");
    await s.gec(700);
    d = await s.durumOku();
    assert.equal(d.ekran, "kurulu");
    assert.equal(d.rozet, "PsPhotoshop 2025 bulundu");
    assert.deepEqual(await s.komutlar(), ["durum", "hazirla", "durum"]);
    assert.equal((await s.cagrilar("event:listen")).length, 1);
  });

  it("başlık çubuğu: küçült ve kapat her ekranda çalışır", async (t) => {
    const s = await ac(t, senaryoYap({ cevaplar: { hazirla: { bekle: true } } }));
    await s.tikla("kucult");
    await s.tikla("kapat");
    await s.gec(0);
    assert.equal((await s.cagrilar("pencere:minimize")).length, 1);
    assert.equal((await s.cagrilar("pencere:close")).length, 1);
  });

  it("Vazgeç, hazırlık sürerken pencereyi kapatır", async (t) => {
    const s = await ac(t, senaryoYap({ cevaplar: { hazirla: { bekle: true } } }));
    await s.tikla("d-ikinci");
    await s.gec(0);
    assert.equal((await s.cagrilar("pencere:close")).length, 1);
  });
});

// A double-click on a footer button whose click brings up other buttons: the second click lands
// on whatever took the first button's place, which must let it pass.
async function ciftTikla(s, id) {
  const r = await s.sayfa.locator("#" + id).boundingBox();
  // Near the right end: the buttons are aligned to the right, so the new one is there too.
  const nokta = { x: r.x + r.width - 10, y: r.y + r.height / 2 };
  await s.sayfa.mouse.dblclick(nokta.x, nokta.y);
  await s.gec(0);
  return s.sayfa.evaluate(([x, y]) => {
    const el = document.elementFromPoint(x, y).closest("button");
    return el ? el.id + ":" + el.textContent : null;
  }, [nokta.x, nokta.y]);
}

describe("çift tıklama", { timeout: 480_000 }, () => {
  const durumlar = [
    ["Tekrar dene", senaryoYap({ cevaplar: { durum: [{ hata: "HOME bulunamadı" }, { deger: senaryoYap().cevaplar.durum.deger }], hazirla: { bekle: true } } }), "akis"],
    ["Yeniden kur", senaryoYap({ durum: { kurulu: "0.8.5", photoshoplar: [] }, cevaplar: { hazirla: [{ deger: "0.8.5" }, { bekle: true }] } }), "akis"],
    ["Kaldır", senaryoYap({ durum: { kurulu: "0.8.5", photoshoplar: [] } }), "kaldir"],
  ];
  for (const [ad, senaryo, sonraki] of durumlar) {
    it(`"${ad}" düğmesine çift tıklama, yerine gelen düğmeye geçmez`, async (t) => {
      const s = await ac(t, senaryo, { azHareket: true });
      await s.gec(700);
      const id = (await s.durumOku()).ikinci === ad ? "d-ikinci" : "d-ana";
      assert.equal((await s.durumOku())[id === "d-ana" ? "ana" : "ikinci"], ad);
      const altindaki = await ciftTikla(s, id);
      // The second click really landed on the new button, and did nothing there.
      assert.match(altindaki ?? "", /Vazgeç|Kaldır/);
      assert.equal((await s.durumOku()).ekran, sonraki);
      assert.equal((await s.cagrilar("pencere:close")).length, 0);
      assert.equal((await s.cagrilar("kaldir")).length, 0);
      // A click of its own afterwards is the user's: it acts.
      await s.sayfa.mouse.click(...(await s.sayfa.locator("#d-ikinci").boundingBox().then((b) => [b.x + b.width / 2, b.y + b.height / 2])));
      await s.gec(0);
      assert.equal((await s.cagrilar("pencere:close")).length, 1);
    });
  }
});

describe("kaldırma", { timeout: 240_000 }, () => {
  it("kip kaldir: önce kaldırma ekranı; Kaldır en az 500 ms sonra kaldırıldı der", async (t) => {
    const s = await ac(t, senaryoYap({ durum: { mod_: "kaldir", kurulu: "0.8.5" } }));
    let d = await s.durumOku();
    assert.equal(d.ekran, "kaldir");
    assert.equal(d.kaldirBaslik, "Eklenti kaldırılsın mı?");
    assert.equal(d.kaldirMetin, "LumiKarta Sarni Photoshop'tan kaldırılır. Arşivdeki sarnilovaların silinmez.");
    assert.deepEqual([d.ikinci, d.ana], ["Vazgeç", "Kaldır"]);
    assert.equal(d.rozet, "PsPhotoshop 2025 bulundu");
    assert.deepEqual(await s.komutlar(), ["durum"]);

    await s.tikla("d-ana");
    d = await s.durumOku();
    assert.deepEqual([d.ikinci, d.ana], [null, null]);
    await s.gec(0);
    assert.deepEqual(await s.komutlar(), ["durum", "photoshop_acik", "kaldir"]);
    await s.gec(499);
    assert.equal((await s.durumOku()).kaldirBaslik, "Eklenti kaldırılsın mı?");
    await s.gec(1);
    d = await s.durumOku();
    assert.equal(d.ekran, "kaldir");
    assert.equal(d.kaldirBaslik, "Eklenti kaldırıldı");
    assert.equal(d.kaldirMetin, `İstediğin zaman ${SITE}'dan yeniden kurabilirsin.`);
    assert.deepEqual([d.ikinci, d.ana], [null, "Kapat"]);

    await s.tikla("d-ana");
    await s.gec(0);
    assert.equal((await s.cagrilar("pencere:close")).length, 1);
  });

  it("hiçbir şey kurulu değilken de kaldırma ekranı gelir; Vazgeç pencereyi kapatır", async (t) => {
    const s = await ac(t, senaryoYap({ durum: { mod_: "kaldir", kurulu: null } }));
    assert.equal((await s.durumOku()).ekran, "kaldir");
    await s.tikla("d-ikinci");
    await s.gec(0);
    assert.equal((await s.cagrilar("pencere:close")).length, 1);
    assert.deepEqual(await s.komutlar(), ["durum"]);
  });

  it("Photoshop açıksa kaldırma ekranının altında kart çıkar, kapanınca kaldırır", async (t) => {
    const s = await ac(t, senaryoYap({
      durum: { mod_: "kaldir", kurulu: "0.8.5" },
      cevaplar: { photoshop_acik: [{ deger: true }, { deger: false }] },
    }));
    await s.tikla("d-ana");
    await s.gec(0);
    let d = await s.durumOku();
    assert.equal(d.ekran, "kaldir");
    assert.equal(d.kart, "Photoshop açık. Kaldırma için kapatılması gerekiyor. Kaydedilmemiş belgen varsa Photoshop kaydetmeni isteyecek.");
    const sira = await s.sayfa.evaluate(() => {
      const kart = document.getElementById("ps-acik");
      return kart.getBoundingClientRect().top > document.getElementById("e-kaldir").getBoundingClientRect().bottom;
    });
    assert.ok(sira, "kart ekranın altında");
    await s.gec(1500);
    d = await s.durumOku();
    assert.equal(d.kart, null);
    await s.gec(500);
    assert.equal((await s.durumOku()).kaldirBaslik, "Eklenti kaldırıldı");
  });

  it("kaldir reddederse hata ekranı; Tekrar dene kurulum akışını başlatır", async (t) => {
    const mesaj = "PS.json yazılamadı: No space left on device (os error 28)";
    const s = await ac(t, senaryoYap({
      durum: { mod_: "kaldir", kurulu: "0.8.5" },
      cevaplar: { kaldir: { hata: mesaj, gecikme: 20 } },
    }));
    await s.tikla("d-ana");
    await s.gec(20);
    let d = await s.durumOku();
    assert.equal(d.ekran, "hata");
    assert.equal(d.hataMetin, mesaj);
    await s.tikla("d-ana");
    d = await s.durumOku();
    assert.equal(d.ekran, "akis");
    assert.deepEqual((await s.komutlar()).slice(-1), ["hazirla"]);
  });
});

describe("ARM", { timeout: 240_000 }, () => {
  it("arm ve hiçbir şey kurulu değil: ARM ekranı, web bağlantısı ve Yine de kur", async (t) => {
    const s = await ac(t, senaryoYap({ durum: { arm: true, kurulu: null } }));
    let d = await s.durumOku();
    assert.equal(d.ekran, "arm");
    const metin = await s.sayfa.textContent("#e-arm .durum");
    assert.equal(metin, "İşlemcin ARM (ör. Snapdragon) ve Adobe bu işlemcide Photoshop eklentilerine henüz izin vermiyor. "
      + `Şimdi kurarsan izin geldiği gün kendiliğinden görünür; o zamana kadar sarnilovayı ${SITE}'dan yapabilirsin.`);
    assert.equal(await s.sayfa.textContent("#e-arm .buyuk"), "Eklentiler bu bilgisayarda henüz açılmıyor");
    assert.deepEqual([d.ikinci, d.ana], ["Yine de kur", "Sarnilovayı web'de yap"]);
    assert.deepEqual(await s.komutlar(), ["durum"]);

    await s.tikla("d-ana");
    await s.gec(0);
    assert.deepEqual((await s.cagrilar("baglanti")).map((c) => c.args), [{ url: SITE_ADRESI + "uygulama/#/tools/sarnilova" }]);
    assert.equal((await s.durumOku()).ekran, "arm");

    await s.tikla("d-ikinci");
    assert.equal((await s.durumOku()).ekran, "akis");
    await s.gec(700 + 600 + 450);
    d = await s.durumOku();
    assert.equal(d.ekran, "bitti");
    assert.equal(d.bittiMetin, "Adobe, ARM'da eklenti menüsünü açtığı gün eklenti kendiliğinden görünecek.");
    assert.deepEqual([d.ikinci, d.ana], [null, "Kapat"]);
  });

  it("arm ama kurulu: ARM ekranı yerine akış; kurulu ekranı Yeniden kur sunar", async (t) => {
    const s = await ac(t, senaryoYap({ durum: { arm: true, kurulu: "0.8.5" } }));
    assert.equal((await s.durumOku()).ekran, "akis");
    await s.gec(700);
    const d = await s.durumOku();
    assert.equal(d.ekran, "kurulu");
    assert.deepEqual([d.ikinci, d.ana], ["Kaldır", "Yeniden kur"]);
  });

  it("arm ve güncelleme kipi: Photoshop açıktıysa yine yeniden açılır", async (t) => {
    const s = await ac(t, senaryoYap({
      durum: { arm: true, mod_: "guncelle", kurulu: "0.8.5" },
      cevaplar: { hazirla: { deger: "0.8.6" }, kur: { deger: "0.8.6" }, photoshop_acik: [{ deger: true }, { deger: false }] },
    }));
    await s.gec(700 + 1500 + 600 + 450);
    const d = await s.durumOku();
    assert.equal(d.bittiMetin, "Sürüm 0.8.6. Photoshop yeniden açılıyor…");
    assert.deepEqual([d.ikinci, d.ana], [null, "Kapat"]);
    assert.equal((await s.cagrilar("photoshop_baslat")).length, 1);
  });
});

describe("yeniMi", { timeout: 240_000 }, () => {
  const durumlar = [
    ["0.8.10", "0.8.5", true],
    ["0.8.5", "0.8.10", false],
    ["0.8.5", "0.8.5", false],
    ["1.0", "1.0.0", false],
    ["1.0.0", "1.0", false],
    ["1.0.1", "1.0", true],
    ["1.0", "1.0.1", false],
    ["2", "10", false],
    ["5a", "4", true],
    ["5a", "5", false],
    ["1.5a", "1.4z", true],
    [" 2", "1", true],
    ["+3", "2", true],
    ["-1", "0", false],
    ["0", "-1", true],
    ["x", "0", false],
    ["0.x", "0.0", false],
    ["1", "", true],
    ["", "0", false],
    ["1..2", "1.0.1", true],
    ["99999999999999999999", "1", true],
    ["18446744073709551616", "18446744073709551615", false],
  ];
  it("sürümleri parça parça, baştaki rakamlarıyla karşılaştırır", async (t) => {
    const s = await ac(t, senaryoYap({ cevaplar: { durum: { bekle: true } } }));
    const sonuclar = await s.sayfa.evaluate((liste) => liste.map(([a, b]) => yeniMi(a, b)), durumlar);
    const beklenen = durumlar.map((d) => d[2]);
    for (let i = 0; i < durumlar.length; i++) {
      assert.equal(sonuclar[i], beklenen[i], `yeniMi(${JSON.stringify(durumlar[i][0])}, ${JSON.stringify(durumlar[i][1])})`);
    }
    assert.equal(await s.sayfa.evaluate(() => yeniMi(1.5, "1.4")), true);
    assert.equal(await s.sayfa.evaluate(() => yeniMi(null, "0")), false);
  });
});
