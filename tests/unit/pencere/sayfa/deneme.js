// The test page's own script: checks what the bridge and the policy let through and reports it.
'use strict';
const kopruVar = typeof window.__CERCEVE__ === 'object';
const c = window.__CERCEVE__;
const pencere = kopruVar ? c.window.getCurrentWindow() : null;

function hataMetni(p) {
  return p.then(function (v) { return { tamam: v }; }, function (e) { return { hata: e, tur: typeof e }; });
}

async function denetle() {
  const r = { kopruVar: kopruVar };
  r.satirIci = window.satirIci === true;
  r.yabanci = window.yabanciBetik === true;
  r.veriBetigi = window.veriBetigi === true;
  const resim = document.getElementById('veri-resim');
  r.veriResim = resim.complete && resim.naturalWidth === 1;
  r.arkaPlan = getComputedStyle(document.getElementById('ust')).backgroundColor;
  r.maximize = await hataMetni(c.core.invoke('plugin:window|maximize'));
  r.setSize = await hataMetni(c.core.invoke('plugin:window|set_size', { value: { width: 1, height: 1 } }));
  r.exit = await hataMetni(c.core.invoke('plugin:app|exit'));
  r.olmayanTesis = await hataMetni(c.core.invoke('plugin:yok|bir_sey'));
  r.tepsi = await hataMetni(c.core.invoke('plugin:tray|new'));
  r.resim = await hataMetni(c.core.invoke('plugin:image|new'));
  r.bilinmeyen = await hataMetni(c.core.invoke('Gec'));
  r.arka = await hataMetni(c.core.invoke('gec'));
  r.odak = await hataMetni(pencere.setFocus());
  r.baslik = await hataMetni(pencere.title());
  r.icBoyut = await hataMetni(pencere.innerSize());
  r.suslu = await hataMetni(pencere.isDecorated());
  r.buyutulebilir = await hataMetni(pencere.isMaximizable());
  r.buyutmeGecisi = await hataMetni(pencere.internalToggleMaximize());
  r.buyuk = await hataMetni(pencere.isMaximized());
  r.surum = await hataMetni(c.core.invoke('plugin:app|version'));
  r.kok = await hataMetni(c.core.invoke('plugin:path|join', { paths: ['a', 'b', '..', 'c'] }));
  r.yabanciIstek = await hataMetni(fetch('lkapp://baska/stil.css').then(function (y) { return y.status; }));
  r.yokDosya = await hataMetni(fetch('yok.txt').then(function (y) { return y.status; }));
  r.politika = await hataMetni(fetch('stil.css').then(function (y) { return y.headers.get('Content-Security-Policy'); }));
  r.turler = await hataMetni(Promise.all(['stil.css', 'metin.txt', 'index.html'].map(function (ad) {
    return fetch(ad).then(function (y) {
      return [y.headers.get('Content-Type'), y.headers.get('Content-Security-Policy') !== null];
    });
  })));
  let alinan = null;
  const birak = await c.event.listen('deneme-ici', function (o) { alinan = o.payload; });
  await c.event.emit('deneme-ici', { metin: 'a"b</script>\u2028' });
  await new Promise(function (t) { setTimeout(t, 200); });
  r.olay = alinan;
  await birak();
  alinan = 'yok';
  await c.event.emit('deneme-ici', 1);
  await new Promise(function (t) { setTimeout(t, 200); });
  r.birakilanOlay = alinan;
  r.gecersizOlay = await hataMetni(c.event.emit('bos luk', null));
  return r;
}

c.event.listen('deneme-olayi', function (o) { c.core.invoke('sayfa_olayi', { yuk: o.payload }); });

// What the pointer and the keyboard did, as the page saw it, so that a test waits for it instead
// of sleeping. A double-click also minimises the window afterwards: that request reaches the
// window manager after any the double-click itself caused, which marks the end of them.
function isaret(deger) { return c.core.invoke('isaret', deger); }
document.addEventListener('mousedown', function (e) { isaret({ basildi: e.target.id, detay: e.detail }); });
document.addEventListener('mouseup', function (e) { isaret({ birakildi: e.target.id }); });
document.addEventListener('dblclick', function () { isaret({ ciftTik: true }).then(function () { return pencere.minimize(); }); });
document.addEventListener('input', function (e) { isaret({ giris: e.target.value }); });

window.addEventListener('load', function () {
  setTimeout(async function () {
    let r;
    try {
      r = await denetle();
    } catch (e) {
      r = { istisna: String(e) };
    }
    document.getElementById('durum').textContent = 'bitti';
    document.getElementById('giris').focus();
    await c.core.invoke('sonuc', r);
    const kip = await c.core.invoke('kip');
    if (kip === 'kendin-kapat') pencere.close();
  }, 100);
});
