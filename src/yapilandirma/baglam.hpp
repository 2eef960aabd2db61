#pragma once
// The application context of the windowed run.
#include "cerceve/ayarlar.hpp"
#include "cerceve/gomulu.hpp"

namespace lk {

// Assembles the configuration, the package information, the default window icon, `sayfa`
// (kept by reference: it must outlive the context), the bridge script and the permission table.
// Fails only when the version text does not read as a semantic version.
Sonuc<cerceve::Baglam> baglam_uret(const cerceve::GomuluSayfa& sayfa);

}  // namespace lk
