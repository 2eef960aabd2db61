#pragma once
// Where the application installs its copy and its login agent.
#include <filesystem>
#include <string_view>

#include "ortak/sonuc.hpp"
#include "sistem/sabit_yerler.hpp"

namespace lk {

// The login agent's label: inside its property list, its file name without ".plist", and
// its service name in the user's launchd domain "gui/<uid>".
inline constexpr std::string_view GOREV_ETIKETI = "com.lumikarta.sarnilova.guncelle";
inline constexpr std::string_view UYGULAMA_PAKETI_ADI = "LumiKarta Sarnilova.app";
inline constexpr std::string_view YAZMA_DENEMESI = ".lumikarta-yazma-denemesi";

struct KurulumYollari {
  std::filesystem::path uygulama;  // the installed bundle ".../LumiKarta Sarnilova.app"
  std::filesystem::path gorev;     // "<HOME>/Library/LaunchAgents/<label>.plist"
};

// `uygulamalar` is chosen when its status can be read, its permission bits hold a write bit,
// and the probe file ".lumikarta-yazma-denemesi" can be created new in it (and is deleted at
// once); a name already taken, by a file or a link, counts as not writable and is not touched.
// Otherwise HOME's "Applications", which is not created here. HOME is used as it is.
// Fails only with "HOME bulunamadı" when HOME is not set or not valid UTF-8.
Sonuc<KurulumYollari> kurulum_yollari(
    const std::filesystem::path& uygulamalar = UYGULAMALAR_KLASORU);

}  // namespace lk
