// The install and update flow: preparing, the decision for the installed screen, the wait for
// Photoshop, installing, the finished screen, the error screen, and their timings.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { ortamHazirla, senaryoYap, SITE_ADRESI } from "./ortak.mjs";

const { ac } = ortamHazirla();

const PS = { ad: "Photoshop 2025", yol: "/Applications/Adobe Photoshop 2025/Adobe Photoshop 2025.app" };
const PS_ESKI = { ad: "Photoshop 2024", yol: "/Applications/Adobe Photoshop 2024/Adobe Photoshop 2024.app" };
const MENU = "Photoshop'ta üst menüden Eklentiler › LumiKarta Sarni › Sarnilova.";

describe("kurulum akışı", { timeout: 240_000 }, () => {
  it("hiçbir şey kurulu değilken adım adım kurar, süreleri korur ve hazır ekranını gösterir", async (t) => {
    const s = await ac(t, senaryoYap({ durum: { kurulu: null, photoshoplar: [PS, PS_ESKI] } }));

    let d = await s.durumOku();
    assert.equal(d.ekran, "akis");
    assert.equal(d.rozet, "PsPhotoshop 2025 bulundu");
    assert.deepEqual([d.ikinci, d.ana], ["Vazgeç", null]);
    assert.deepEqual(d.adimlar, ["on", "", ""]);
    assert.equal(d.ilerle, "12");
    assert.equal(d.ilerleGenislik, "12%");
    assert.equal(d.durum, "En son sürüm kontrol ediliyor…");

    // hazirla answered at once, yet the first step stays for 700 ms.
    await s.gec(699);
    assert.equal((await s.durumOku()).ilerle, "12");
    assert.deepEqual(await s.komutlar(), ["durum", "hazirla"]);
    await s.gec(1);
    d = await s.durumOku();
    assert.deepEqual(d.adimlar, ["bitti", "on", ""]);
    assert.equal(d.ilerle, "70");
    assert.equal(d.durum, "Eklenti Photoshop'a ekleniyor…");
    assert.deepEqual([d.ikinci, d.ana], [null, null]);
    assert.deepEqual(await s.komutlar(), ["durum", "hazirla", "photoshop_acik", "kur"]);

    await s.gec(599);
    assert.equal((await s.durumOku()).ilerle, "70");
    await s.gec(1);
    d = await s.durumOku();
    assert.deepEqual(d.adimlar, ["bitti", "bitti", "bitti"]);
    assert.equal(d.ilerle, "100");
    assert.equal(d.durum, "Tamam");
    assert.equal(d.ekran, "akis");

    await s.gec(449);
    assert.equal((await s.durumOku()).ekran, "akis");
    await s.gec(1);
    d = await s.durumOku();
    assert.equal(d.ekran, "bitti");
    assert.equal(d.bittiBaslik, "Eklenti hazır");
    assert.equal(d.bittiMetin, "Sürüm 0.8.5. " + MENU);
    assert.equal(d.tik, "in");
    assert.deepEqual([d.ikinci, d.ana], ["Kapat", "Photoshop'u Başlat"]);

    // "Photoshop'u Başlat" starts the first Photoshop and closes the window 600 ms later.
    await s.tikla("d-ana");
    await s.gec(0);
    assert.deepEqual((await s.cagrilar("photoshop_baslat")).map((c) => c.args), [{ yol: PS.yol }]);
    await s.gec(599);
    assert.equal((await s.cagrilar("pencere:close")).length, 0);
    await s.gec(1);
    assert.equal((await s.cagrilar("pencere:close")).length, 1);
  });

  it("hazirla 50 ms'de yanıtlasa da çubuk 700 ms dolana dek %12'de kalır", async (t) => {
    const s = await ac(t, senaryoYap({
      cevaplar: { hazirla: { deger: "0.8.5", gecikme: 50 }, photoshop_acik: { bekle: true } },
    }));
    await s.gec(50);
    assert.equal((await s.durumOku()).ilerle, "12");
    await s.gec(649);
    const d = await s.durumOku();
    assert.equal(d.ilerle, "12");
    assert.deepEqual(d.adimlar, ["on", "", ""]);
    await s.gec(1);
    const sonra = await s.durumOku();
    assert.equal(sonra.ilerle, "35");
    assert.deepEqual(sonra.adimlar, ["bitti", "", ""]);
    assert.deepEqual((await s.cagrilar("photoshop_acik")).map((c) => c.zaman), [700]);
  });

  // Which prepared version leads to the installed screen and which to an installation.
  const kararlar = [
    { kurulu: "0.8.5", hazir: "0.8.5", ekran: "kurulu" },
    { kurulu: "1.0", hazir: "1.0.0", ekran: "kurulu" },
    { kurulu: "0.8.10", hazir: "0.8.9", ekran: "kurulu" },
    { kurulu: "0.8.5", hazir: "0.8.10", ekran: "bitti", durum: "0.8.5 → 0.8.10 güncelleniyor…", baslik: "Eklenti güncellendi" },
    { kurulu: null, hazir: "0.8.5", ekran: "bitti", durum: "Eklenti Photoshop'a ekleniyor…", baslik: "Eklenti hazır" },
  ];
  for (const k of kararlar) {
    it(`kurulu ${k.kurulu}, hazırlanan ${k.hazir}: ${k.ekran}`, async (t) => {
      const s = await ac(t, senaryoYap({
        durum: { kurulu: k.kurulu },
        cevaplar: { hazirla: { deger: k.hazir }, kur: { deger: k.hazir } },
      }));
      await s.gec(700);
      let d = await s.durumOku();
      if (k.ekran === "kurulu") {
        assert.equal(d.ekran, "kurulu");
        assert.equal(d.kuruluMetin, `Sürüm ${k.hazir} kurulu ve güncel. ${MENU}`);
        assert.deepEqual([d.ikinci, d.ana], ["Kaldır", "Photoshop'u Başlat"]);
        assert.ok(!(await s.komutlar()).includes("kur"));
        return;
      }
      assert.equal(d.durum, k.durum);
      await s.gec(600 + 450);
      d = await s.durumOku();
      assert.equal(d.ekran, "bitti");
      assert.equal(d.bittiBaslik, k.baslik);
      assert.equal(d.bittiMetin, `Sürüm ${k.hazir}. ${MENU}`);
    });
  }

  it("Yeniden kur aynı sürümü yeniden kurar ve güncellendi der", async (t) => {
    const s = await ac(t, senaryoYap({ durum: { kurulu: "0.8.5", photoshoplar: [] } }));
    await s.gec(700);
    let d = await s.durumOku();
    assert.equal(d.ekran, "kurulu");
    assert.equal(d.rozet, "PsPhotoshop bulunamadı");
    assert.deepEqual([d.ikinci, d.ana], ["Kaldır", "Yeniden kur"]);

    await s.tikla("d-ana");
    d = await s.durumOku();
    assert.equal(d.ekran, "akis");
    assert.deepEqual(d.adimlar, ["on", "", ""]);
    assert.equal(d.ilerle, "12");
    await s.gec(700);
    assert.equal((await s.durumOku()).durum, "0.8.5 → 0.8.5 güncelleniyor…");
    await s.gec(1050);
    d = await s.durumOku();
    assert.equal(d.ekran, "bitti");
    assert.equal(d.bittiBaslik, "Eklenti güncellendi");
    assert.equal(d.bittiMetin, "Sürüm 0.8.5. Photoshop 2023 veya daha yenisini kurduğunda eklenti kendiliğinden görünür.");
    assert.deepEqual([d.ikinci, d.ana], [null, "Kapat"]);
    assert.deepEqual(await s.komutlar(), ["durum", "hazirla", "hazirla", "photoshop_acik", "kur"]);

    await s.tikla("d-ana");
    await s.gec(0);
    assert.equal((await s.cagrilar("pencere:close")).length, 1);
  });

  it("Kaldır, kurulu ekranından kaldırma ekranına geçer", async (t) => {
    const s = await ac(t, senaryoYap({ durum: { kurulu: "0.8.5" } }));
    await s.gec(700);
    await s.tikla("d-ikinci");
    const d = await s.durumOku();
    assert.equal(d.ekran, "kaldir");
    assert.deepEqual([d.ikinci, d.ana], ["Vazgeç", "Kaldır"]);
  });
});

describe("Photoshop'un kapanmasını beklemek", { timeout: 240_000 }, () => {
  it("kart görünür, her 1,5 sn'de sorar ve kullanıcı kapatınca kendiliğinden sürer", async (t) => {
    const s = await ac(t, senaryoYap({
      cevaplar: { photoshop_acik: [{ deger: true }, { deger: true }, { deger: false }] },
    }));
    await s.gec(700);
    let d = await s.durumOku();
    assert.equal(d.ekran, "akis");
    assert.equal(d.kart, "Photoshop açık. Kurulum için kapatılması gerekiyor. Kaydedilmemiş belgen varsa Photoshop kaydetmeni isteyecek.");
    assert.equal(d.kartHtml, "<b>Photoshop açık.</b> Kurulum için kapatılması gerekiyor. Kaydedilmemiş belgen varsa Photoshop kaydetmeni isteyecek.");
    assert.equal(d.kartDugme, "Photoshop'u kapat");
    assert.ok(d.kartDugmeEtkin);
    assert.equal(d.durum, "Photoshop kapanınca kurulum kendiliğinden devam edecek.");
    assert.deepEqual(d.adimlar, ["bitti", "", ""]);
    assert.equal(d.ilerle, "35");
    assert.deepEqual([d.ikinci, d.ana], ["Vazgeç", null]);

    await s.gec(1499);
    assert.equal((await s.cagrilar("photoshop_acik")).length, 1);
    await s.gec(1);
    assert.equal((await s.cagrilar("photoshop_acik")).length, 2);
    assert.notEqual((await s.durumOku()).kart, null);

    await s.gec(1500);
    d = await s.durumOku();
    assert.equal(d.kart, null);
    assert.deepEqual(d.adimlar, ["bitti", "on", ""]);
    assert.equal(d.ilerle, "70");
    assert.deepEqual([d.ikinci, d.ana], [null, null]);
    assert.deepEqual((await s.cagrilar("photoshop_acik")).map((c) => c.zaman), [700, 2200, 3700]);
    assert.deepEqual((await s.cagrilar("kur")).map((c) => c.zaman), [3700]);

    // The poll stops with the wait.
    await s.gec(6000);
    assert.equal((await s.cagrilar("photoshop_acik")).length, 3);
    d = await s.durumOku();
    assert.equal(d.ekran, "bitti");
    assert.equal(d.bittiMetin, "Sürüm 0.8.5. " + MENU);
  });

  it("Photoshop'u kapat: false kartta söylenir ve Tekrar dene sunulur, true beklemeyi bitirir", async (t) => {
    const s = await ac(t, senaryoYap({
      cevaplar: {
        photoshop_acik: { deger: true },
        photoshop_kapat: [{ deger: false, gecikme: 200 }, { deger: true, gecikme: 200 }],
      },
    }));
    await s.gec(700);
    await s.tikla("ps-kapat");
    let d = await s.durumOku();
    assert.equal(d.kartDugme, "Photoshop kapanıyor…");
    assert.equal(d.kartDugmeEtkin, false);
    assert.equal((await s.cagrilar("photoshop_kapat")).length, 1);

    await s.gec(200);
    d = await s.durumOku();
    assert.equal(d.kartHtml, "<b>Photoshop kapanmadı.</b> Açık belgeleri kaydedip Photoshop'u kapat; kapanınca kurulum kendiliğinden devam eder.");
    assert.equal(d.kartDugme, "Tekrar dene");
    assert.ok(d.kartDugmeEtkin);
    assert.deepEqual(d.adimlar, ["bitti", "", ""]);

    // The poll goes on meanwhile.
    await s.gec(1300);
    assert.equal((await s.cagrilar("photoshop_acik")).length, 2);

    await s.tikla("ps-kapat");
    assert.equal((await s.durumOku()).kartDugme, "Photoshop kapanıyor…");
    await s.gec(200);
    d = await s.durumOku();
    assert.equal(d.kart, null);
    assert.deepEqual(d.adimlar, ["bitti", "on", ""]);
    assert.equal((await s.cagrilar("kur")).length, 1);
  });

  it("Photoshop açık değilse kart çıkmaz", async (t) => {
    const s = await ac(t, senaryoYap({ cevaplar: { photoshop_acik: { deger: false, gecikme: 100 } } }));
    await s.gec(800);
    const d = await s.durumOku();
    assert.equal(d.kart, null);
    assert.equal(d.kartHtml, "");
    assert.equal(d.ilerle, "70");
  });
});

describe("güncelleme kipi", { timeout: 240_000 }, () => {
  // Photoshop is open when the flow asks and quits before the next poll.
  const acikSonraKapali = { photoshop_acik: [{ deger: true }, { deger: false }] };

  async function bittiyeKadar(s) {
    await s.gec(700); // prepared, card shown
    await s.gec(1500); // the poll finds Photoshop closed
    await s.gec(600 + 450);
  }

  for (const [ad, kip, olayla] of [["mod_ guncelle", "guncelle", false], ["guncelle-kipi olayı", "kur", true]]) {
    it(`${ad}: Photoshop'u yeniden açar ve pencereyi 2,5 sn sonra kapatır`, async (t) => {
      const s = await ac(t, senaryoYap({
        durum: { mod_: kip, kurulu: "0.8.5" },
        cevaplar: { ...acikSonraKapali, hazirla: { deger: "0.8.10" }, kur: { deger: "0.8.10" } },
      }));
      if (olayla) {
        await s.gec(700);
        assert.equal((await s.cagrilar("event:listen"))[0].args.ad, "guncelle-kipi");
        await s.olay("guncelle-kipi");
        await s.gec(1500 + 600 + 450);
      } else {
        await bittiyeKadar(s);
      }
      const d = await s.durumOku();
      assert.equal(d.ekran, "bitti");
      assert.equal(d.bittiBaslik, "Eklenti güncellendi");
      assert.equal(d.bittiMetin, "Sürüm 0.8.10. Photoshop yeniden açılıyor…");
      assert.deepEqual([d.ikinci, d.ana], ["Kapat", "Photoshop'u Başlat"]);
      const baslat = await s.cagrilar("photoshop_baslat");
      assert.deepEqual(baslat.map((c) => c.args), [{ yol: PS.yol }]);

      await s.gec(2499);
      assert.equal((await s.cagrilar("pencere:close")).length, 0);
      await s.gec(1);
      assert.equal((await s.cagrilar("pencere:close")).length, 1);
    });
  }

  it("Photoshop akış boyunca kapalıysa yeniden açmaz", async (t) => {
    const s = await ac(t, senaryoYap({ durum: { mod_: "guncelle", kurulu: "0.8.5" }, cevaplar: { hazirla: { deger: "0.8.10" }, kur: { deger: "0.8.10" } } }));
    await s.gec(700 + 600 + 450);
    const d = await s.durumOku();
    assert.equal(d.bittiMetin, "Sürüm 0.8.10. " + MENU);
    await s.gec(5000);
    assert.equal((await s.cagrilar("photoshop_baslat")).length, 0);
    assert.equal((await s.cagrilar("pencere:close")).length, 0);
  });

  it("Photoshop açıktı ama kip kur: bitti ekranında kalır", async (t) => {
    const s = await ac(t, senaryoYap({ durum: { kurulu: "0.8.5" }, cevaplar: { ...acikSonraKapali, hazirla: { deger: "0.8.10" } } }));
    await bittiyeKadar(s);
    assert.equal((await s.durumOku()).bittiMetin, "Sürüm 0.8.5. " + MENU);
    await s.gec(5000);
    assert.equal((await s.cagrilar("photoshop_baslat")).length, 0);
  });
});

describe("hata ekranı", { timeout: 240_000 }, () => {
  it("kur'un ret metnini olduğu gibi, en az süreyi beklemeden gösterir; Yardım ve Tekrar dene çalışır", async (t) => {
    const mesaj = "PS.json okunamadı: Permission denied (os error 13)";
    const s = await ac(t, senaryoYap({ cevaplar: { kur: [{ hata: mesaj, gecikme: 50 }, { deger: "0.8.5" }] } }));
    await s.gec(750);
    let d = await s.durumOku();
    assert.equal(d.ekran, "hata");
    assert.equal(d.hataMetin, mesaj);
    assert.equal(d.kart, null);
    assert.deepEqual([d.ikinci, d.ana], ["Yardım", "Tekrar dene"]);

    await s.tikla("d-ikinci");
    await s.gec(0);
    assert.deepEqual((await s.cagrilar("baglanti")).map((c) => c.args), [{ url: SITE_ADRESI + "yardim/photoshop-eklentisi/" }]);
    assert.equal((await s.durumOku()).ekran, "hata");
    assert.equal((await s.cagrilar("pencere:close")).length, 0);

    await s.tikla("d-ana");
    d = await s.durumOku();
    assert.equal(d.ekran, "akis");
    assert.deepEqual(d.adimlar, ["on", "", ""]);
    assert.equal(d.ilerle, "12");
    await s.gec(700 + 600 + 450);
    assert.equal((await s.durumOku()).ekran, "bitti");
    assert.deepEqual(await s.komutlar(), ["durum", "hazirla", "photoshop_acik", "kur", "baglanti", "hazirla", "photoshop_acik", "kur"]);
  });

  it("hazirla reddederse hemen hata ekranı gelir", async (t) => {
    const s = await ac(t, senaryoYap({ cevaplar: { hazirla: { hata: "sürüm hazırlanamadı", gecikme: 30 } } }));
    await s.gec(30);
    const d = await s.durumOku();
    assert.equal(d.ekran, "hata");
    assert.equal(d.hataMetin, "sürüm hazırlanamadı");
  });

  it("photoshop_baslat reddederse hata ekranı gelir ve pencere açık kalır", async (t) => {
    const mesaj = "Photoshop açılamadı: No such file or directory (os error 2)";
    const s = await ac(t, senaryoYap({ cevaplar: { photoshop_baslat: { hata: mesaj } } }));
    await s.gec(700 + 600 + 450);
    await s.tikla("d-ana");
    await s.gec(1000);
    const d = await s.durumOku();
    assert.equal(d.ekran, "hata");
    assert.equal(d.hataMetin, mesaj);
    assert.equal((await s.cagrilar("pencere:close")).length, 0);
  });

  it("betik hatası, hatanın message metniyle gösterilir", async (t) => {
    // A `durum` answer without a body makes the start-up fail inside the page itself.
    const s = await ac(t, senaryoYap({ cevaplar: { durum: { deger: null } } }));
    const d = await s.durumOku();
    assert.equal(d.ekran, "hata");
    assert.match(d.hataMetin, /null/);
    assert.doesNotMatch(d.hataMetin, /^TypeError/);
  });
});
