// The installer window's behaviour. Everything durable is done by the native commands; this
// script only asks for the state, walks the user through the flow and shows what happened.
"use strict";

// The page shows once all four font faces are in, so that no frame lacks a letter or a title:
// every screen's Turkish text needs both files of its family. A face that fails to load is
// drawn with the next family, so a failure shows the page as well.
Promise.all([document.fonts.load("400 13px Inter", "aİ"), document.fonts.load("700 21px Fraunces", "aİ")])
  .catch(() => {})
  .then(() => document.documentElement.classList.add("hazir"));

// Both begin with the site root, the only prefix that `baglanti` agrees to open.
const WEB_SARNILOVA = "@SITE_ADRESI@uygulama/#/tools/sarnilova";
const YARDIM = "@SITE_ADRESI@yardim/photoshop-eklentisi/";
const SITE = "@SITE@";

const kopru = window.__CERCEVE__;
const pencere = kopru.window.getCurrentWindow();

let D = null;
let psAcikti = false;

function invoke(komut, args) {
  return kopru.core.invoke(komut, args);
}

function $(id) {
  return document.getElementById(id);
}

// The window may already be gone by the time the answer comes back; nothing to do about it.
function kapat() {
  Promise.resolve().then(() => pencere.close()).catch(() => {});
}

function baglanti(url) {
  Promise.resolve().then(() => invoke("baglanti", { url })).catch(() => {});
}

$("kucult").onclick = () => {
  Promise.resolve().then(() => pencere.minimize()).catch(() => {});
};
$("kapat").onclick = kapat;

// ---- helpers over the document ----

function ekran(ad) {
  for (const e of document.querySelectorAll(".ekran")) {
    e.hidden = e.id !== "e-" + ad;
  }
  $("ps-acik").hidden = true;
}

// Clicks come in sequences: a press that is not part of a double-click starts a new one. A
// button that appears (or takes a new action) while a sequence runs ignores the rest of it, so
// the second click of a double-click on "Tekrar dene" never lands on the "Vazgeç" that came in
// its place. Keyboard clicks belong to no sequence.
let tiklamaDizisi = 0;
document.addEventListener("mousedown", (e) => {
  if (e.detail <= 1) tiklamaDizisi++;
}, true);

function dugme(el, tanim) {
  if (!tanim) {
    el.hidden = true;
    el.onclick = null;
    return;
  }
  const dizi = tiklamaDizisi;
  el.textContent = tanim.ad;
  el.onclick = (e) => {
    if (e.detail > 0 && tiklamaDizisi === dizi) return;
    tanim.is();
  };
  el.disabled = false;
  el.hidden = false;
}

function dugmeler(ikinci, ana) {
  dugme($("d-ikinci"), ikinci);
  dugme($("d-ana"), ana);
}

const kapatDugmesi = { ad: "Kapat", is: kapat };

function adim(no, durumu) {
  const el = document.querySelector('.adim[data-adim="' + no + '"]');
  el.classList.toggle("on", durumu === "on");
  el.classList.toggle("bitti", durumu === "bitti");
}

function ilerle(yuzde) {
  const el = $("ilerle");
  el.style.width = yuzde + "%";
  el.parentElement.setAttribute("aria-valuenow", String(yuzde));
}

function durum(metin) {
  $("durum").textContent = metin;
}

function ilkPs() {
  return D && Array.isArray(D.photoshoplar) && D.photoshoplar.length > 0 ? D.photoshoplar[0] : null;
}

// Reads each part the way parseInt does, so "5a" counts 5 and "-1" counts -1; a part
// without leading digits, or a missing one, counts 0.
function yeniMi(a, b) {
  const pa = String(a).split(".");
  const pb = String(b).split(".");
  const n = Math.max(pa.length, pb.length);
  for (let i = 0; i < n; i++) {
    const x = parseInt(pa[i], 10) || 0;
    const y = parseInt(pb[i], 10) || 0;
    const fark = x - y;
    if (fark !== 0) return fark > 0;
  }
  return false;
}

function bekle(ms) {
  return new Promise((coz) => setTimeout(coz, ms));
}

// Keeps a fast step on screen long enough to be seen; a failure is shown at once.
function enAz(ms, soz) {
  return Promise.all([soz, bekle(ms)]).then((sonuclar) => sonuclar[0]);
}

// The card's text: a bold first sentence, then the rest. Built from nodes, not markup.
function kartMetni(kalin, metin) {
  const p = $("ps-acik-metin");
  const b = document.createElement("b");
  b.textContent = kalin;
  p.replaceChildren(b, " " + metin);
}

// ---- waiting for Photoshop ----

async function photoshopKapansin(neIcin) {
  if (!(await invoke("photoshop_acik"))) return;
  psAcikti = true;
  durum("Photoshop kapanınca kurulum kendiliğinden devam edecek.");

  const kart = $("ps-acik");
  const dug = $("ps-kapat");
  kartMetni("Photoshop açık.", neIcin + " için kapatılması gerekiyor. Kaydedilmemiş belgen varsa Photoshop kaydetmeni isteyecek.");
  dug.textContent = "Photoshop'u kapat";
  dug.disabled = false;
  kart.hidden = false;

  // Whichever notices first ends the wait: the poll (the user quit Photoshop) or the button.
  await new Promise((bitir) => {
    let bitti = false;
    const yoklama = setInterval(() => {
      invoke("photoshop_acik").then((acik) => {
        if (!acik) son();
      }, () => {});
    }, 1500);

    function son() {
      if (bitti) return;
      bitti = true;
      clearInterval(yoklama);
      dug.onclick = null;
      kart.hidden = true;
      bitir();
    }

    function kapanmadi() {
      if (bitti) return;
      kartMetni("Photoshop kapanmadı.", "Açık belgeleri kaydedip Photoshop'u kapat; kapanınca kurulum kendiliğinden devam eder.");
      dug.disabled = false;
      dug.textContent = "Tekrar dene";
    }

    dug.onclick = () => {
      dug.disabled = true;
      dug.textContent = "Photoshop kapanıyor…";
      invoke("photoshop_kapat").then((kapandi) => {
        if (kapandi) son();
        else kapanmadi();
      }, kapanmadi);
    };
  });
}

// ---- flows ----

async function kur() {
  try {
    ekran("akis");
    dugmeler({ ad: "Vazgeç", is: kapat }, null);
    adim(1);
    adim(2);
    adim(3);

    adim(1, "on");
    ilerle(12);
    durum("En son sürüm kontrol ediliyor…");
    const surum = await enAz(700, invoke("hazirla"));

    // After a failed start there is no state yet; ask for it now rather than guess.
    if (!D) await durumuAl();

    if (D.kurulu && !yeniMi(surum, D.kurulu) && D.kip !== "yeniden") {
      kuruluEkrani(surum);
      return;
    }
    adim(1, "bitti");
    ilerle(35);

    await photoshopKapansin("Kurulum");

    dugmeler(null, null);
    adim(2, "on");
    ilerle(70);
    durum(D.kurulu ? D.kurulu + " → " + surum + " güncelleniyor…" : "Eklenti Photoshop'a ekleniyor…");
    const kurulan = await enAz(600, invoke("kur"));

    adim(2, "bitti");
    adim(3, "bitti");
    ilerle(100);
    durum("Tamam");
    await bekle(450);

    const guncellendi = Boolean(D.kurulu);
    D.kurulu = kurulan;
    bittiEkrani(guncellendi, kurulan);
  } catch (e) {
    hata(e);
  }
}

function bittiEkrani(guncellendi, surum) {
  ekran("bitti");
  $("bitti-baslik").textContent = guncellendi ? "Eklenti güncellendi" : "Eklenti hazır";

  const ps = ilkPs();
  const metin = $("bitti-metin");
  if (D.arm) {
    metin.textContent = "Adobe, ARM'da eklenti menüsünü açtığı gün eklenti kendiliğinden görünecek.";
  } else if (ps) {
    metin.textContent = "Sürüm " + surum + ". Photoshop'ta üst menüden Eklentiler › LumiKarta Sarni › Sarnilova.";
  } else {
    metin.textContent = "Sürüm " + surum + ". Photoshop 2023 veya daha yenisini kurduğunda eklenti kendiliğinden görünür.";
  }

  // Reading the width makes the web view take the "out" state in before "in" replays the tick.
  const tik = document.querySelector(".t-success-check");
  tik.setAttribute("data-state", "out");
  void tik.offsetWidth;
  tik.setAttribute("data-state", "in");

  if (ps && !D.arm) {
    dugmeler(kapatDugmesi, { ad: "Photoshop'u Başlat", is: () => photoshopuBaslat() });
  } else {
    dugmeler(null, kapatDugmesi);
  }

  // An update that had to close Photoshop brings it back by itself.
  if (D.kip === "guncelle" && psAcikti && ps) {
    metin.textContent = "Sürüm " + surum + ". Photoshop yeniden açılıyor…";
    photoshopuBaslat(2500);
  }
}

async function photoshopuBaslat(sonraKapat = 600) {
  const ps = ilkPs();
  if (!ps) return;
  try {
    await invoke("photoshop_baslat", { yol: ps.yol });
    await bekle(sonraKapat);
    kapat();
  } catch (e) {
    hata(e);
  }
}

function hata(e) {
  ekran("hata");
  const mesaj = e != null && e.message ? e.message : e;
  $("hata-metin").textContent = String(mesaj);
  dugmeler({ ad: "Yardım", is: () => baglanti(YARDIM) }, { ad: "Tekrar dene", is: () => kur() });
}

function kuruluEkrani(surum) {
  ekran("kurulu");
  $("kurulu-metin").textContent = "Sürüm " + surum + " kurulu ve güncel. Photoshop'ta üst menüden Eklentiler › LumiKarta Sarni › Sarnilova.";
  const ana = ilkPs() && !D.arm
    ? { ad: "Photoshop'u Başlat", is: () => photoshopuBaslat() }
    : { ad: "Yeniden kur", is: () => { D.kip = "yeniden"; kur(); } };
  dugmeler({ ad: "Kaldır", is: () => kaldirEkrani() }, ana);
}

function kaldirEkrani() {
  ekran("kaldir");
  $("kaldir-baslik").textContent = "Eklenti kaldırılsın mı?";
  $("kaldir-metin").textContent = "LumiKarta Sarni Photoshop'tan kaldırılır. Arşivdeki sarnilovaların silinmez.";
  dugmeler({ ad: "Vazgeç", is: kapat }, { ad: "Kaldır", is: () => kaldirmayaBasla() });
}

async function kaldirmayaBasla() {
  try {
    dugmeler(null, null);
    await photoshopKapansin("Kaldırma");
    await enAz(500, invoke("kaldir"));
    $("kaldir-baslik").textContent = "Eklenti kaldırıldı";
    $("kaldir-metin").textContent = "İstediğin zaman " + SITE + "'dan yeniden kurabilirsin.";
    dugmeler(null, kapatDugmesi);
  } catch (e) {
    hata(e);
  }
}

function armEkrani() {
  ekran("arm");
  dugmeler({ ad: "Yine de kur", is: () => kur() }, { ad: "Sarnilovayı web'de yap", is: () => baglanti(WEB_SARNILOVA) });
}

// ---- start-up ----

async function durumuAl() {
  const d = await invoke("durum");
  d.kip = d.mod_;
  D = d;
  // The open-URL request can come after the window has opened; earlier ones are in `mod_`.
  Promise.resolve()
    .then(() => kopru.event.listen("guncelle-kipi", () => {
      if (D) D.kip = "guncelle";
    }))
    .catch(() => {});
  const ps = ilkPs();
  $("ps-ad").textContent = ps ? ps.ad + " bulundu" : "Photoshop bulunamadı";
  $("ps-bilgi").hidden = false;
}

async function basla() {
  try {
    // A window that opens behind another application would otherwise stay there. Asked
    // first, without waiting for the answer.
    try {
      pencere.setFocus().catch(() => {});
    } catch {
      // ignored, as a refused request is
    }
    await durumuAl();
    if (D.kip === "kaldir") {
      kaldirEkrani();
      return;
    }
    if (D.arm && D.kurulu == null) {
      armEkrani();
      return;
    }
    kur();
  } catch (e) {
    hata(e);
  }
}

basla();
