#pragma once
// The maker's update service: the version endpoint, the download with its checks, and the
// choice between the server's package and the built-in one. Nothing here writes to disk;
// each request uses a freshly built client and may block its thread up to the client's
// deadline, so callers run these on a worker thread.
#include <string_view>

#include "ortak/baytlar.hpp"
#include "ortak/sonuc.hpp"
#include "paket/adresler.hpp"
#include "paket/gomulu_paket.hpp"
#include "paket/istemci.hpp"
#include "paket/paket.hpp"

namespace lk {

// Where the service lives and how its client behaves; the defaults are the shipped values.
struct GuncellemeAyarlari {
  std::string_view surum_adresi = SURUM_ADRESI;
  std::string_view indirme_oneki = INDIRME_ONEKI;
  IstemciAyarlari istemci = {};
};

// Asks the version endpoint. Fails with "sürüm sorulamadı: <cause>" (no answer, or status
// 400 and above), "sürüm yanıtı bozuk: <cause>" (the body is not exactly one JSON value, or
// reading it failed; "sürüm yanıtı bozuk: yanıt 1 MiB sınırını aşıyor" as soon as it passes
// SURUM_YANITI_SINIRI), "yanıtta sürüm yok" or "yanıtta paket adresi yok".
Sonuc<SunucuSurumu> surum_sor(const GuncellemeAyarlari& ayarlar = {});

// Downloads and checks the package the server named. Fails with "izin verilmeyen indirme
// adresi" (also for an address holding a control character; no connection is made then), "indirilemedi: <cause>", "indirme yarıda kaldı:
// <cause>", "paket beklenenden büyük", "paket doğrulanamadı (sha256 tutmuyor)", a manifest
// failure of paket_surumu unchanged, or "paket sürümü uyuşmuyor (<manifest> ≠ <server>)".
Sonuc<Baytlar> paket_indir(const SunucuSurumu& sunucu, const GuncellemeAyarlari& ayarlar = {});

// The server's package when it is newer than the built-in one and passes every check,
// otherwise a copy of the built-in package (with its own version, or the empty text when its
// manifest cannot be read). Never fails; the reasons for a fallback are dropped.
Paket paket_hazirla(BaytGorunumu gomulu = GOMULU_PAKET, const GuncellemeAyarlari& ayarlar = {});

}  // namespace lk
