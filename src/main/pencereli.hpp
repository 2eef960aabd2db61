#pragma once
// The windowed run: the installer's window on the web-view framework.
#include <cstddef>
#include <functional>

#include "cerceve/ayarlar.hpp"
#include "cerceve/gomulu.hpp"
#include "yapilandirma/baglam.hpp"

namespace lk {

inline constexpr std::size_t BAGLAM_YIGINI = 8 * 1024 * 1024;

// The body of the context thread: the application context built from `sayfa`. A failure stops
// the process here, with its message on standard error (abort).
cerceve::Baglam baglam_is_parcacigi(const cerceve::GomuluSayfa& sayfa);

// What a test may replace; the defaults are what the program uses.
struct PencereliAyar {
  const cerceve::GomuluSayfa* sayfa = nullptr;  // nullptr: GOMULU_SAYFA
  std::size_t yigin = BAGLAM_YIGINI;            // the message still names 8MiB
  std::function<Sonuc<cerceve::Baglam>(const cerceve::GomuluSayfa&)> uret = baglam_uret;
};

// Builds the application with Hazir, komut_dagit and the context from a thread with an 8 MiB
// stack, opens the window "main" and runs the event loop until it closes; the process then
// exits with status 0. Never returns; every failure of the start aborts with its message.
[[noreturn]] void pencereli_calistir(int argc, char** argv, const PencereliAyar& ayar = {});

}  // namespace lk
