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

// Clears what an interrupted installation left behind: the hidden staging and leftover
// folders in Plugins/External and the temporary files of a PS.json rewrite are removed, and
// when PS.json names a version whose folder is missing while that whole folder waits aside,
// it is put back first. When the run was killed while the folders changed, and PS.json names
// a version whose folder holds its manifest.json, every other version folder goes too.
// Touches nothing else; never fails.
void yarim_kalanlari_temizle(const UxpKlasoru& uxp);

// True when a package entry's name stays inside the folder it is extracted into: no NUL, no
// leading "/", and no ".." that climbs above the start.
bool guvenli_ad_mi(std::string_view ad);

// The most a package may unpack to, by the sizes its entries declare: 512 MiB.
inline constexpr std::uint64_t ACILMIS_SINIRI = 512ull << 20;

// Installs the package (read in place, entry by entry in bounded pieces) as the only version
// of the plugin, so that whatever fails, or wherever the process is killed, PS.json names a
// whole version folder, the old one or the new one. The package is unpacked into a hidden
// staging folder beside the version folders, with the marker file; it then takes the place of
// its version's folder (swapped in one step with a folder already there), the version is
// registered in PS.json, and only then are the replaced folder and every other version folder
// removed (what cannot be removed is left for the next run, the installation still succeeds).
// A failure before the registration is verified undoes the steps: the previous version stays
// installed and registered. What an interrupted run left behind is cleared first.
// Returns the version, or, with nothing touched: the text of paket_surumu, "pakette güvensiz
// dosya yolu", "eklenti klasörü açılamadı: …" for a version holding a NUL byte, "paket çok
// büyük: açılınca <n> bayt" (the declared sizes sum to more than ACILMIS_SINIRI); or later:
// "eklenti klasörü açılamadı: …", "eski sürüm silinemedi (<path>): …" (only where the file
// system cannot swap two folders), "paket okunamadı: …", the ZIP reader's or the system's
// description alone, "dosya yazılamadı (<path>): …" (the path below the version folder) or
// the text of ps_json_guncelle. Callers keep other installers out meanwhile.
Sonuc<std::string> eklentiyi_kur(const UxpKlasoru& uxp, BaytGorunumu paket);

}  // namespace lk
