#pragma once
// The installer's build-time configuration: who the application is, its single window "main",
// the content security policy of its page, its package information and default window icon.
#include <string_view>

#include "cerceve/ayarlar.hpp"

namespace lk {

using cerceve::PencereAyarlari;
using cerceve::UygulamaAyarlari;

inline constexpr std::string_view ICERIK_POLITIKASI =
    "default-src 'self'; img-src 'self' data:; font-src 'self'; style-src 'self' 'unsafe-inline'; "
    "script-src 'self'";

inline constexpr std::string_view URUN_ADI = "LumiKarta Sarnilova";
inline constexpr std::string_view UYGULAMA_SURUMU = "1.0.0";
inline constexpr std::string_view UYGULAMA_KIMLIGI = "com.lumikarta.sarnilova.kurulum";
inline constexpr std::string_view ACIKLAMA = "LumiKarta Sarnilova \u2014 Photoshop eklentisi kurulumu";
inline constexpr std::string_view PROGRAM_ADI = "lumikarta-sarnilova-kurulum";

// The window "main": 560 × 360, centred, fixed size, frameless and see-through.
PencereAyarlari ana_pencere_ayarlari();

UygulamaAyarlari uygulama_ayarlari();

// 32 × 32 RGBA, every pixel (232, 115, 74, 255).
cerceve::Simge pencere_simgesi();

}  // namespace lk
