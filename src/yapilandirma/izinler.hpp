#pragma once
// The page's permission table: the capability "default" (window "main", local content only)
// resolved at build time into the built-in operations the page may call.
#include <array>

#include "cerceve/izinler.hpp"

namespace lk {

inline constexpr std::size_t SAYFA_IZIN_SAYISI = 96;

extern const std::array<cerceve::IzinGirdisi, SAYFA_IZIN_SAYISI> SAYFA_IZINLERI;

// The table as the framework takes it: SAYFA_IZINLERI allowed, nothing refused.
cerceve::IzinTablosu sayfa_izin_tablosu();

}  // namespace lk
