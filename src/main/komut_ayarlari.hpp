#pragma once
// What the page's commands work with: how a command answers, and the fixed places and times
// they use. The defaults are the shipped ones; tests point them at temporary folders and
// shorten the waits.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "main/durum.hpp"
#include "ortak/baytlar.hpp"
#include "ortak/sonuc.hpp"
#include "paket/adresler.hpp"
#include "paket/gomulu_paket.hpp"
#include "paket/guncelleme.hpp"
#include "sistem/sabit_yerler.hpp"

namespace lk {

// Answers one call: a value resolves the page's promise, a message rejects it. Called exactly
// once per taken call, on the calling thread for quick commands and on a worker for the others.
using Cevap = std::function<void(Sonuc<nlohmann::ordered_json>)>;

struct KomutAyarlari {
  std::filesystem::path uygulamalar{UYGULAMALAR_KLASORU};  // where Photoshop and the copy live
  std::filesystem::path lsregister{LSREGISTER_YOLU};
  std::filesystem::path kabuk{KABUK};
  // The executable whose bundle is installed; nothing: the running one.
  std::optional<std::filesystem::path> calistirilabilir;
  BaytGorunumu gomulu = GOMULU_PAKET;
  GuncellemeAyarlari guncelleme = {};
  std::string_view site_adresi = SITE_ADRESI;
  // The arguments `durum` looks at, the program path first; nothing: the process's own.
  std::optional<std::vector<std::string>> argumanlar;
  const std::atomic<bool>* guncelle_kipi = &GUNCELLE_KIPI;
  // The wait for Photoshop to quit: at most `en_cok_ara` pauses of `ara`.
  std::chrono::milliseconds ara{500};
  unsigned en_cok_ara = 180;
};

}  // namespace lk
