/*
 * Builds the installer's window settings, application settings and window icon as plain values,
 * made anew on each call. uygulama_ayarlari takes its only window from ana_pencere_ayarlari, so
 * the window label "main" comes from one place.
 */
#include "yapilandirma/ayarlar.hpp"

namespace lk {

PencereAyarlari ana_pencere_ayarlari() {
  PencereAyarlari p;
  p.label = "main";
  p.url = "index.html";
  p.title = "LumiKarta Sarni";
  p.width = 560.0;
  p.height = 360.0;
  p.center = true;
  p.resizable = false;
  p.maximizable = false;
  p.transparent = true;
  p.decorations = false;
  return p;
}

UygulamaAyarlari uygulama_ayarlari() {
  UygulamaAyarlari a;
  a.urun_adi = URUN_ADI;
  a.surum = UYGULAMA_SURUMU;
  a.kimlik = UYGULAMA_KIMLIGI;
  a.pencereler = {ana_pencere_ayarlari()};
  a.icerik_politikasi = ICERIK_POLITIKASI;
  a.yetkiler = {"default"};
  a.sayfa_klasoru = "arayuz";
  a.simgeler = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png", "icons/icon.icns",
                "icons/icon.ico"};
  return a;
}

cerceve::Simge pencere_simgesi() {
  cerceve::Simge s;
  s.genislik = 32;
  s.yukseklik = 32;
  s.rgba.reserve(32 * 32 * 4);
  // Appends one four-byte RGBA pixel per pass, so the 1024 passes exactly fill the 32 × 32 × 4 =
  // 4096 bytes reserved above.
  for (int i = 0; i < 32 * 32; ++i) s.rgba.insert(s.rgba.end(), {232, 115, 74, 255});
  return s;
}

}  // namespace lk
