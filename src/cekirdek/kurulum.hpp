#pragma once
// Installing the plugin into the UXP folder and finding its installed version folders.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cekirdek/uxp.hpp"
#include "ortak/baytlar.hpp"
#include "ortak/sonuc.hpp"

namespace lk {

// Left in the version folder so that the plugin knows the application is there to update it.
inline constexpr std::string_view ISARET_DOSYASI = "kurulum-uygulamasi.json";
inline constexpr std::string_view ISARET_ICERIGI =
    R"({"protokol":"lumikarta-sarnilova","surum":"1.0.0","uygulama":"lumikarta-sarnilova-kurulum"})";
static_assert(ISARET_ICERIGI.size() == 91);

// A folder of an installed version: its name (invalid UTF-8 replaced) begins with
// "com.lumikarta.sarnilova_" and it is a directory, links followed.
bool surum_klasoru_mu(const std::filesystem::path& yol);

// Every version folder directly in Plugins/External, in listing order; empty when that folder
// cannot be listed. Never fails.
std::vector<std::filesystem::path> surum_klasorleri(const UxpKlasoru& uxp);

// True when a package entry's name stays inside the folder it is extracted into: no NUL, no
// leading "/", and no ".." that climbs above the start.
bool guvenli_ad_mi(std::string_view ad);

// The most a package may unpack to, by the sizes its entries declare: 512 MiB.
inline constexpr std::uint64_t ACILMIS_SINIRI = 512ull << 20;

// Removes every installed version, extracts the package (read in place, entry by entry in
// bounded pieces) into the folder of its version, leaves the marker file and registers the
// version in PS.json. Returns the version, or: the text of paket_surumu (nothing touched),
// "pakette güvensiz dosya yolu", "paket çok büyük: açılınca <n> bayt" (the declared sizes sum
// to more than ACILMIS_SINIRI; nothing touched), "eski sürüm silinemedi (<path>): …",
// "eklenti klasörü açılamadı: …" (also for a version holding a NUL byte, before anything is
// touched), "paket okunamadı: …", the ZIP reader's or the system's
// description alone, "dosya yazılamadı (<path>): …" or the text of ps_json_guncelle. From the
// extraction on, a failure removes the new version folder again.
Sonuc<std::string> eklentiyi_kur(const UxpKlasoru& uxp, BaytGorunumu paket);

}  // namespace lk
