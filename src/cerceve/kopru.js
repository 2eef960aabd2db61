// The bridge between the page and the native side, injected before the page's own script.
// Every call goes out as JSON text on one script message channel and comes back as JSON text:
// {"tamam": value} resolves the promise, {"hata": "text"} rejects it with that plain string.
(function () {
  'use strict';
  if (window.__CERCEVE__ || !window.webkit || !window.webkit.messageHandlers ||
      !window.webkit.messageHandlers.cerceve) {
    return;
  }
  const kanal = window.webkit.messageHandlers.cerceve;
  const gonder = kanal.postMessage.bind(kanal);
  const jsonYaz = JSON.stringify;
  const jsonOku = JSON.parse;
  const etiket = typeof window.__CERCEVE_PENCERE__ === 'string' ? window.__CERCEVE_PENCERE__ : 'main';

  // Byte buffers travel as arrays of numbers, the way the native side reads bytes.
  function ikili(anahtar, deger) {
    if (deger instanceof ArrayBuffer) return Array.from(new Uint8Array(deger));
    if (ArrayBuffer.isView(deger)) return Array.from(new Uint8Array(deger.buffer, deger.byteOffset, deger.byteLength));
    return deger;
  }

  function invoke(komut, args) {
    let ileti;
    try {
      ileti = jsonYaz({ komut: String(komut), args: args === undefined ? {} : args }, ikili);
    } catch (e) {
      return Promise.reject(String(e && e.message ? e.message : e));
    }
    return gonder(ileti).then(function (yanit) {
      const y = jsonOku(yanit);
      if (Object.prototype.hasOwnProperty.call(y, 'hata')) throw String(y.hata);
      return y.tamam;
    }, function (e) {
      throw String(e && e.message ? e.message : e);
    });
  }

  // Channels: a callback the native side may call many times (a menu item's activations). It
  // travels in an argument as "__CHANNEL__:<id>".
  const kanallar = new Map();
  let sonrakiKanal = 1;

  class Channel {
    constructor(onmessage) {
      this.id = sonrakiKanal++;
      this.onmessage = typeof onmessage === 'function' ? onmessage : function () {};
      kanallar.set(this.id, this);
    }

    toJSON() { return '__CHANNEL__:' + this.id; }
  }

  // Called by the native side with {id, payload}.
  function kanalGeldi(m) {
    const k = kanallar.get(m.id);
    if (!k) return;
    try {
      k.onmessage(m.payload);
    } catch (e) {
      setTimeout(function () { throw e; });
    }
  }

  // Listeners live here; the native side only learns which event names are listened to.
  const dinleyiciler = new Map();
  let sonrakiNo = 1;

  function unlisten(olay, no) {
    const m = dinleyiciler.get(olay);
    if (m) m.delete(no);
    return invoke('plugin:event|unlisten', { event: olay, eventId: no }).then(function () {});
  }

  function listen(olay, isleyici) {
    const no = sonrakiNo++;
    return invoke('plugin:event|listen', { event: olay, handler: no }).then(function () {
      let m = dinleyiciler.get(olay);
      if (!m) {
        m = new Map();
        dinleyiciler.set(olay, m);
      }
      m.set(no, isleyici);
      return function () { return unlisten(olay, no); };
    });
  }

  function emit(olay, payload) {
    return invoke('plugin:event|emit', { event: olay, payload: payload === undefined ? null : payload })
      .then(function () {});
  }

  function emitTo(hedef, olay, payload) {
    return invoke('plugin:event|emit_to',
      { target: hedef, event: olay, payload: payload === undefined ? null : payload })
      .then(function () {});
  }

  // Called by the native side with {event, payload}.
  function olayGeldi(o) {
    const m = dinleyiciler.get(o.event);
    if (!m) return;
    Array.from(m).forEach(function (g) {
      try {
        g[1]({ event: o.event, id: g[0], payload: o.payload });
      } catch (e) {
        setTimeout(function () { throw e; });
      }
    });
  }

  function pencere(ad) {
    function cagir(islem, args) {
      return invoke('plugin:window|' + islem, Object.assign({ label: ad }, args || {}));
    }
    function bos(islem) { return function () { return cagir(islem).then(function () {}); }; }
    function deger(islem) { return function () { return cagir(islem); }; }
    return Object.freeze({
      label: ad,
      minimize: bos('minimize'),
      close: bos('close'),
      setFocus: bos('set_focus'),
      startDragging: bos('start_dragging'),
      internalToggleMaximize: bos('internal_toggle_maximize'),
      title: deger('title'),
      scaleFactor: deger('scale_factor'),
      innerSize: deger('inner_size'),
      outerSize: deger('outer_size'),
      innerPosition: deger('inner_position'),
      outerPosition: deger('outer_position'),
      isFocused: deger('is_focused'),
      isVisible: deger('is_visible'),
      isDecorated: deger('is_decorated'),
      isResizable: deger('is_resizable'),
      isMaximizable: deger('is_maximizable'),
      isMinimizable: deger('is_minimizable'),
      isClosable: deger('is_closable'),
      isMaximized: deger('is_maximized'),
      isMinimized: deger('is_minimized'),
      isFullscreen: deger('is_fullscreen'),
      listen: listen,
      emit: emit
    });
  }

  const cerceve = Object.freeze({
    core: Object.freeze({ invoke: invoke, Channel: Channel }),
    event: Object.freeze({ listen: listen, emit: emit, emitTo: emitTo }),
    window: Object.freeze({ getCurrentWindow: function () { return pencere(etiket); } })
  });
  Object.defineProperty(window, '__CERCEVE__', { value: cerceve, enumerable: false });
  Object.defineProperty(window, '__CERCEVE_OLAY__', { value: olayGeldi, enumerable: false });
  Object.defineProperty(window, '__CERCEVE_KANAL__', { value: kanalGeldi, enumerable: false });

  // Drag regions: a primary press on an element that itself carries the attribute moves the
  // window; a second press that is released where it went down asks to toggle maximisation.
  const SURUKLE = 'data-cerceve-drag-region';
  let ciftBasis = null;
  document.addEventListener('mousedown', function (e) {
    ciftBasis = null;
    if (e.button !== 0 || !(e.target instanceof Element) || !e.target.hasAttribute(SURUKLE)) return;
    if (e.detail === 2) {
      ciftBasis = { x: e.screenX, y: e.screenY, hedef: e.target };
      return;
    }
    e.preventDefault();
    invoke('plugin:window|start_dragging', { label: etiket }).catch(function () {});
  }, true);
  document.addEventListener('mouseup', function (e) {
    const b = ciftBasis;
    ciftBasis = null;
    if (!b || e.button !== 0 || e.detail !== 2 || e.target !== b.hedef ||
        e.screenX !== b.x || e.screenY !== b.y) {
      return;
    }
    invoke('plugin:window|internal_toggle_maximize', { label: etiket }).catch(function () {});
  }, true);
})();
