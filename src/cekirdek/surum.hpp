#pragma once
// Version texts and the version a plugin package declares in its manifest.json.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ortak/baytlar.hpp"
#include "ortak/sonuc.hpp"

namespace lk {

// The plugin's id: manifests must carry it, and it names the installed version folders.
inline constexpr std::string_view EKLENTI_KIMLIGI = "com.lumikarta.sarnilova";

// Splits at every "." and reads each trimmed part as an unsigned 64-bit decimal with an
// optional leading "+"; anything unreadable counts 0. Never fails, never empty.
std::vector<std::uint64_t> surum_parcala(std::string_view metin);

// True when a is strictly newer than b, part by part, missing parts counting 0. Never fails.
bool daha_yeni_mi(std::string_view a, std::string_view b);

// The largest manifest.json that is read: 1 MiB.
inline constexpr std::uint64_t MANIFEST_SINIRI = 1 << 20;

// The "version" of the root manifest.json of a package (a ZIP read in place). Fails with
// "paket okunamadı: …", "pakette manifest.json yok", the ZIP reader's own text,
// "manifest bozuk: …" (also "manifest bozuk: manifest 1 MiB sınırını aşıyor" for a manifest
// declared larger than MANIFEST_SINIRI, which is then not read), "paket LumiKarta eklentisi
// değil" or "manifest'te sürüm yok".
Sonuc<std::string> paket_surumu(BaytGorunumu paket);

}  // namespace lk
