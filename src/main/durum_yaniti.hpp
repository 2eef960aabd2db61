#pragma once
// The answer of the command `durum`: the mode the window runs in and what the page shows first.
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sistem/photoshop_kurulumlari.hpp"

namespace lk {

// The mode the page starts in.
enum class Kip { kur, guncelle, kaldir };

// "kur", "guncelle" or "kaldir".
std::string_view kip_metni(Kip kip);

// The scheme of the URLs the plugin opens the application with.
inline constexpr std::string_view URL_SEMASI = "lumikarta-sarnilova";

// The mode from the arguments after the program path and the update flag: "--kaldir" anywhere
// wins; then the flag; then "--guncelle" or an argument starting "lumikarta-sarnilova://"
// (both byte-exact, case-sensitive); otherwise "kur".
Kip kip_bul(std::span<const std::string> argumanlar, bool guncelle_kipi);

struct Durum {
  Kip mod = Kip::kur;
  std::string paket;                  // the built-in package's version
  std::optional<std::string> kurulu;  // the installed version, if any
  std::vector<PhotoshopKurulumu> photoshoplar;
  bool acik = false;                  // whether Photoshop runs
  bool arm = false;                   // always false here
  std::string platform = "mac";
};

// {"mod_","paket","kurulu","photoshoplar":[{"ad","yol"}…],"acik","arm","platform"} in this
// order; the page reads it as it is written.
nlohmann::ordered_json durum_json(const Durum& durum);

}  // namespace lk
