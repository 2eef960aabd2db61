#pragma once
// The blocking work of the background commands. Each runs on a worker thread and keeps
// nothing between calls.
#include <chrono>
#include <string>
#include <string_view>

#include "main/komut_ayarlari.hpp"
#include "ortak/baytlar.hpp"
#include "ortak/sonuc.hpp"
#include "paket/paket.hpp"

namespace lk {

inline constexpr std::string_view PHOTOSHOP_HALA_ACIK = "Photoshop hâlâ açık";
inline constexpr std::string_view KAPATMA_BETIGI = R"(tell application id "com.adobe.Photoshop" to quit)";
static_assert(KAPATMA_BETIGI.size() == 49);

// The package to install: the server's newer one when it passes every check, otherwise the
// built-in one. Never fails.
Paket hazirla_isi(const KomutAyarlari& ayarlar);

// The install and uninstall jobs never run at once, in this process or beside another
// installer process on the same UXP folder: each waits for the other's change to end
// (DegisiklikKilidi) after its Photoshop test.
//
// Refuses with "Photoshop hâlâ açık" while Photoshop runs (nothing touched), then installs
// `paket` into the UXP folder and the application copy with its login agent. Returns the
// installed version, or the first failure's text (uxp_klasoru, eklentiyi_kur,
// uygulamayi_yerlestir; after the last one the plugin stays installed).
Sonuc<std::string> kur_isi(BaytGorunumu paket, const KomutAyarlari& ayarlar);

// Refuses with "Photoshop hâlâ açık" while Photoshop runs, then clears what an interrupted
// installation left behind, unregisters the plugin from PS.json and removes every version
// folder (failing with the text of ps_json_guncelle, or
// "klasör silinemedi: <cause>" at the first folder that stays). Then, when the installation
// paths can be worked out, unloads the login agent, deletes its property list, unregisters
// the application copy and starts a shell that removes the copy three seconds later; those
// steps' failures are ignored and the shell is not waited for.
Sonuc<void> kaldir_isi(const KomutAyarlari& ayarlar);

// Asks Photoshop to quit (osascript, waited for, result ignored), then checks up to
// `en_cok_ara` times, pausing `ara` after each check that still finds it running. True once
// it is gone, false after the last pause.
bool photoshop_kapat_isi(const KomutAyarlari& ayarlar);

// `metin` for the inside of a single-quoted shell word: each "'" becomes "'\''".
std::string tek_tirnak_ici(std::string_view metin);

// Sleeps the whole `sure`; a sleep cut short by a signal goes on for the time that is left.
void tam_uyu(std::chrono::nanoseconds sure);

}  // namespace lk
