#pragma once
// The commands that answer at once, on the thread that delivers the call (the main thread).
#include <nlohmann/json.hpp>
#include <string_view>

#include "main/komut_ayarlari.hpp"
#include "ortak/sonuc.hpp"

namespace lk {

// The Durum record, built afresh: fails with the text of uxp_klasoru (looked at first) or of
// paket_surumu for the built-in package.
Sonuc<nlohmann::ordered_json> durum_komutu(const KomutAyarlari& ayarlar);

// Whether Photoshop runs, as a JSON boolean. Never fails.
nlohmann::ordered_json photoshop_acik_komutu();

// Starts `open` with `yol` when it is exactly the `yol` of a Photoshop found now, without
// waiting for it. Null, or "Photoshop bulunamadı", or "Photoshop açılamadı: <cause>".
Sonuc<nlohmann::ordered_json> photoshop_baslat_komutu(std::string_view yol, const KomutAyarlari& ayarlar);

// Starts `open` with `url` (not waited for, failure ignored) only when it begins with the web
// site's root address; anything else is left alone. Always null.
nlohmann::ordered_json baglanti_komutu(std::string_view url, const KomutAyarlari& ayarlar);

}  // namespace lk
