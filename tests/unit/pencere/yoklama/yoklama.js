// The probe page: calls every built-in operation of the permission table with sensible
// arguments and reports each answer, keyed "<facility>|<operation>" ("#..." marks a further
// call of the same operation). The window test checks the answers.
//
// Order: every operation that leaves the window as it is, then a context menu the test clicks
// and the application menu the test activates over D-Bus, then the operations that act on the
// window, and close last.
'use strict';
const c = window.__CERCEVE__;
const pencere = c.window.getCurrentWindow();

function cagir(komut, args) {
  return c.core.invoke(komut, args).then(function (v) { return { tamam: v }; },
    function (e) { return { hata: e, tur: typeof e }; });
}

function bildir(yuk) { return c.core.invoke('sayfa_olayi', yuk); }

// 2 x 1 pixels, RGBA: opaque red, then blue at half alpha.
const PNG = new Uint8Array([
  0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
  0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xf4, 0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00,
  0x0e, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x42, 0x0d, 0x00, 0x0f, 0x7a, 0x03,
  0x7e, 0x77, 0xe9, 0x7f, 0x97, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82]);

const menuMesajlari = [];
let menuBekleyen = null;
const menuKanali = new c.core.Channel(function (kimlik) {
  menuMesajlari.push(kimlik);
  bildir({ menu: kimlik, sira: menuMesajlari.length });
  if (menuBekleyen && menuMesajlari.length >= menuBekleyen.sayi) menuBekleyen.coz();
});
function menuMesaji(sayi) {
  if (menuMesajlari.length >= sayi) return Promise.resolve();
  return new Promise(function (coz) { menuBekleyen = { sayi: sayi, coz: coz }; });
}

async function birinciAsama() {
  const r = {};
  async function y(anahtar, args) {
    const komut = 'plugin:' + anahtar.split('#')[0];
    r[anahtar] = await cagir(komut, args);
    return r[anahtar].tamam;
  }

  // app
  for (const islem of ['name', 'version', 'identifier', 'bundle_type', 'framework_version',
    'supports_multiple_windows']) {
    await y('app|' + islem);
  }
  const geri = new c.core.Channel(function () {});
  await y('app|register_listener', { event: 'back-button', handler: geri });
  await y('app|remove_listener', { event: 'back-button', channelId: geri.id });
  await y('app|remove_listener#yok', { event: 'back-button', channelId: geri.id });

  // event
  await y('event|listen', { event: 'yoklama', handler: 7 });
  await y('event|emit', { event: 'yoklama', payload: 1 });
  await y('event|emit_to', { target: 'main', event: 'yoklama', payload: 2 });
  await y('event|unlisten', { event: 'yoklama', eventId: 7 });

  // path
  await y('path|basename', { path: '/a/b.txt' });
  await y('path|dirname', { path: '/a/b.txt' });
  await y('path|extname', { path: '/a/b.txt' });
  await y('path|is_absolute', { path: '/a/b.txt' });
  await y('path|join', { paths: ['a', 'b'] });
  await y('path|normalize', { path: 'a/./b/../c' });
  await y('path|resolve', { paths: ['/x', 'y', '..', 'z'] });
  await y('path|resolve_directory', { directory: 14 });
  await y('path|resolve_directory#masaustu', { directory: 18, path: 'not.txt' });
  await y('path|resolve_directory#sablon', { directory: 23 });
  const ev = await y('path|resolve_directory#ev', { directory: 21 });
  await y('path|resolve_directory#yok', { directory: 99 });

  // image: from pixels, from bytes (a typed array travels as numbers), from a file
  const piksel = await y('image|new', { rgba: [1, 2, 3, 4], width: 1, height: 1 });
  const bayt = await y('image|from_bytes', { bytes: PNG });
  const dosya = await y('image|from_path', { path: ev + '/yoklama.png' });
  await y('image|from_path#yok', { path: ev + '/yok.png' });
  await y('image|rgba', { rid: bayt });
  await y('image|size', { rid: dosya });
  await y('image|size#piksel', { rid: piksel });

  // menu: a menu with items of every kind, changed through every list and item operation
  const yeni = await y('menu|new', {
    kind: 'Menu',
    options: {
      id: 'yoklama',
      items: [
        { id: 'birinci', text: 'Birinci', handler: menuKanali },
        { id: 'ikinci', text: 'İkinci', checked: true, handler: menuKanali },
        { item: 'Separator' },
        { id: 'alt', text: 'Alt', items: [{ id: 'derin', text: 'Derin' }] }
      ]
    },
    handler: menuKanali
  });
  const menu = yeni[0];
  const ek = (await y('menu|new#oge', {
    kind: 'MenuItem', options: { id: 'ek', text: 'Ek', accelerator: 'CmdOrCtrl+E' }, handler: menuKanali
  }))[0];
  const simgeli = (await y('menu|new#simge', {
    kind: 'Icon', options: { id: 'simgeli', text: 'Simgeli', icon: piksel }
  }))[0];
  await y('menu|append', { rid: menu, kind: 'Menu', items: [[ek, 'MenuItem'], [simgeli, 'Icon']] });
  await y('menu|prepend', { rid: menu, kind: 'Menu', items: [{ item: 'Copy' }] });
  await y('menu|insert', { rid: menu, kind: 'Menu', items: [{ id: 'araya', text: 'Araya' }], position: 1 });
  await y('menu|items', { rid: menu, kind: 'Menu' });
  const araya = await y('menu|get', { rid: menu, kind: 'Menu', id: 'araya' });
  const ikinci = await y('menu|get#ikinci', { rid: menu, kind: 'Menu', id: 'ikinci' });
  await y('menu|get#yok', { rid: menu, kind: 'Menu', id: 'derin' });
  await y('menu|remove', { rid: menu, kind: 'Menu', item: [araya[0], 'MenuItem'] });
  await y('menu|remove_at', { rid: menu, kind: 'Menu', position: 0 });
  await y('menu|remove_at#yok', { rid: menu, kind: 'Menu', position: 40 });
  await y('menu|text', { rid: ek, kind: 'MenuItem' });
  await y('menu|set_text', { rid: ek, kind: 'MenuItem', text: 'Ek öğe' });
  await y('menu|text#yeni', { rid: ek, kind: 'MenuItem' });
  await y('menu|is_enabled', { rid: ek, kind: 'MenuItem' });
  await y('menu|set_enabled', { rid: ek, kind: 'MenuItem', enabled: false });
  await y('menu|is_enabled#yeni', { rid: ek, kind: 'MenuItem' });
  await y('menu|set_accelerator', { rid: ek, kind: 'MenuItem', accelerator: 'Ctrl+Shift+E' });
  await y('menu|set_accelerator#bozuk', { rid: ek, kind: 'MenuItem', accelerator: 'Ctrl+Yok' });
  await y('menu|is_checked', { rid: ikinci[0] });
  await y('menu|set_checked', { rid: ikinci[0], checked: false });
  await y('menu|is_checked#yeni', { rid: ikinci[0] });
  await y('menu|set_icon', { rid: simgeli, kind: 'Icon', icon: 'Folder' });
  await y('menu|set_icon#yanlis-tur', { rid: ek, kind: 'MenuItem', icon: null });
  const varsayilan = await y('menu|create_default');
  const alt = (await y('menu|items#son', { rid: menu, kind: 'Menu' })).find(function (o) { return o[1] === 'alt'; });
  await y('menu|set_as_windows_menu_for_nsapp', { rid: alt[0] });
  await y('menu|set_as_help_menu_for_nsapp', { rid: alt[0] });
  await y('menu|set_as_app_menu', { rid: varsayilan[0] });
  await y('menu|set_as_app_menu#yeni', { rid: menu });
  await y('menu|set_as_window_menu', { rid: menu, window: 'main' });
  await y('menu|set_as_window_menu#yok', { rid: menu, window: 'yok' });

  // resources: a handle goes away with close, and only once
  await y('resources|close', { rid: dosya });
  await y('resources|close#yine', { rid: dosya });
  await y('image|size#kapali', { rid: dosya });

  // tray: not registered in this application
  for (const islem of ['new', 'get_by_id', 'remove_by_id', 'set_icon', 'set_menu', 'set_tooltip', 'set_title',
    'set_visible', 'set_temp_dir_path', 'set_icon_as_template', 'set_icon_with_as_template',
    'set_show_menu_on_left_click']) {
    await y('tray|' + islem, { rid: 1 });
  }

  // webview
  for (const islem of ['get_all_webviews', 'webview_position', 'webview_size', 'internal_toggle_devtools']) {
    await y('webview|' + islem, { label: 'main' });
  }

  // window: every query, the monitors, the pointer and the theme
  for (const islem of ['get_all_windows', 'scale_factor', 'inner_position', 'outer_position', 'inner_size',
    'outer_size', 'is_fullscreen', 'is_minimized', 'is_maximized', 'is_focused', 'is_decorated', 'is_resizable',
    'is_maximizable', 'is_minimizable', 'is_closable', 'is_visible', 'is_enabled', 'title', 'current_monitor',
    'primary_monitor', 'available_monitors', 'cursor_position', 'theme', 'is_always_on_top', 'activity_name',
    'scene_identifier', 'internal_toggle_maximize']) {
    await y('window|' + islem, { label: 'main' });
  }
  await y('window|monitor_from_point', { label: 'main', x: 10, y: 10 });
  await y('window|monitor_from_point#disari', { label: 'main', x: -5000, y: -5000 });
  await y('window|is_maximized#gecisten-sonra', { label: 'main' });

  return { menu: menu, sonuclar: r };
}

async function ikinciAsama() {
  const r = {};
  r['window|minimize'] = await cagir('plugin:window|minimize', { label: 'main' });
  r['window|set_focus'] = await cagir('plugin:window|set_focus', { label: 'main' });
  r['window|start_dragging'] = await cagir('plugin:window|start_dragging', { label: 'main' });
  return r;
}

window.addEventListener('load', function () {
  setTimeout(async function () {
    let durum;
    try {
      durum = await birinciAsama();
    } catch (e) {
      await bildir({ asama: 1, istisna: String(e) });
      return;
    }
    // The context menu at a known place; the test clicks its first item, then activates the
    // same item through the application menu the desktop was given.
    const acildi = await cagir('plugin:menu|popup',
      { rid: durum.menu, kind: 'Menu', at: { Logical: { x: 30, y: 40 } } });
    await bildir({ asama: 1, sonuclar: durum.sonuclar, acilirMenu: acildi });
    await menuMesaji(2);
    const r = await ikinciAsama();
    document.getElementById('durum').textContent = 'bitti';
    await bildir({ asama: 2, sonuclar: r });
    pencere.close();
  }, 100);
});
