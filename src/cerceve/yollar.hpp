#pragma once
// The page's path operations that depend on where things are: the user's well-known folders
// by the numbers the page's path API gives them, the application's own folders under them,
// and the resolution of path pieces against the working folder.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ortak/sonuc.hpp"

namespace lk::cerceve {

// Whose conventions the folders follow: the XDG base and user folders, or macOS's Library.
enum class YolPlatformu { Linux, MacOS };

// Everything the folder table is made from, gathered once by the platform's side.
struct YolOrtami {
  YolPlatformu platform = YolPlatformu::Linux;
  std::optional<std::filesystem::path> ev;       // HOME; without it no folder of the user is known
  std::filesystem::path program;                 // the running executable
  std::string kimlik;                            // application identifier: AppConfig, AppData, ...
  std::string program_adi;                       // the executable's package name (Linux resources)
  std::filesystem::path gecici = "/tmp";         // Temp
  std::optional<std::filesystem::path> calisma_zamani;  // Runtime (Linux only)
  // The XDG user folders by their key ("DESKTOP", "MUSIC", ...); see kullanici_klasorleri_oku.
  std::map<std::string, std::filesystem::path, std::less<>> kullanici_klasorleri;
  // Whether a folder exists; only the Linux resource folder asks.
  std::function<bool(const std::filesystem::path&)> klasor_var;
};

// This system's folders for the application `kimlik` whose executable is `program_adi`: HOME,
// the running executable, the user-dirs file under HOME, the runtime folder. Reads no
// environment variable besides HOME. (Platform file.)
YolOrtami yol_ortami(std::string kimlik, std::string program_adi);

// The folder a base-directory number names (Audio = 1, Cache, Config, Data, LocalData,
// Document, Download, Picture, Public, Video, Resource, Temp, AppConfig, AppData,
// AppLocalData, AppCache, AppLog, Desktop, Executable, Font, Home, Runtime, Template = 23).
// Fails with "unknown path" when this platform or user has no such folder, and with
// "unknown base directory N" for a number outside the list.
Sonuc<std::filesystem::path> temel_klasor(long long numara, const YolOrtami& ortam);

// The user folders of an XDG user-dirs.dirs file: lines `XDG_<KEY>_DIR="<value>"`, the value
// "$HOME" or "$HOME/..." (relative to `ev`) or an absolute path; anything else is skipped.
std::map<std::string, std::filesystem::path, std::less<>> kullanici_klasorleri_oku(std::string_view icerik,
                                                                                   const std::filesystem::path& ev);

// Starts at `calisma` and appends each piece in turn (an absolute piece starts over), then
// removes "." and ".." lexically ("/.." stays "/"). A trailing separator is dropped.
std::filesystem::path yollari_coz(const std::filesystem::path& calisma, std::span<const std::string> parcalar);

}  // namespace lk::cerceve
