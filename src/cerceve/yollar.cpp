/*
 * Turns a gathered YolOrtami into folder paths without touching the disk, except through its
 * klasor_var callback. temel_klasor maps each base-directory number to a helper: HOME-relative
 * folders go through evden, and XDG user folders through the map that kullanici_klasorleri_oku
 * fills. The application's folders append kimlik to a base with altina, which passes a base's
 * failure on unchanged. Every missing folder fails with the same "unknown path" text. sadelestir
 * is the lexical normaliser behind both the resource folder and yollari_coz.
 */
#include "cerceve/yollar.hpp"


namespace lk::cerceve {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view BILINMEYEN = "unknown path";

// Removes "." and ".." without looking at the disk; ".." above the root stays at the root.
fs::path sadelestir(const fs::path& yol) {
  fs::path sonuc;
  // A relative path loses any ".." it cannot climb: "a/../../b" goes "a", then "", stays "", then
  // "b". The empty element after a trailing separator is skipped, so "a/" gives "a".
  for (const auto& parca : yol) {
    if (parca.empty() || parca == ".") continue;
    if (parca == "..") {
      // has_relative_path is false for "/" and for the empty path, so neither is climbed past.
      if (sonuc.has_relative_path()) sonuc = sonuc.parent_path();
      continue;
    }
    sonuc /= parca;
  }
  return sonuc;
}

Sonuc<fs::path> bilinmiyor() { return hata(std::string(BILINMEYEN)); }

Sonuc<fs::path> evden(const YolOrtami& o, std::string_view alt) {
  // An empty alt yields HOME itself (Home, 21); alt may span several levels, as "Library/Caches"
  // does.
  if (!o.ev) return bilinmiyor();
  return alt.empty() ? *o.ev : *o.ev / alt;
}

Sonuc<fs::path> kullanici_klasoru(const YolOrtami& o, std::string_view anahtar) {
  // HOME is required even when the key is in the map; the transparent comparator lets find take
  // the string_view without building a string.
  if (!o.ev) return bilinmiyor();
  const auto it = o.kullanici_klasorleri.find(anahtar);
  if (it == o.kullanici_klasorleri.end()) return bilinmiyor();
  return it->second;
}

Sonuc<fs::path> kaynak_klasoru(const YolOrtami& o) {
  const fs::path klasor = o.program.parent_path();
  // Example: program "/A.app/Contents/MacOS/a" gives "/A.app/Contents/Resources".
  if (o.platform == YolPlatformu::MacOS) return sadelestir(klasor / ".." / "Resources");
  // Beside a build tree the resources lie in ../lib/<name>; an installed program's in /usr/lib.
  const fs::path yerel = sadelestir(klasor / ".." / "lib" / o.program_adi);
  // An unset klasor_var counts as no folder, as does a missing one; the result then falls back to
  // /usr/lib/<name>, so this never fails. Example: program "/opt/x/bin/app" with program_adi "pk"
  // checks "/opt/x/lib/pk".
  if (o.klasor_var && o.klasor_var(yerel)) return yerel;
  return fs::path("/usr/lib") / o.program_adi;
}

// The folders the application's own ones are made from.
Sonuc<fs::path> onbellek(const YolOrtami& o) {
  return evden(o, o.platform == YolPlatformu::MacOS ? "Library/Caches" : ".cache");
}
Sonuc<fs::path> ayar(const YolOrtami& o) {
  return evden(o, o.platform == YolPlatformu::MacOS ? "Library/Application Support" : ".config");
}
// On macOS, Config and Data are the same folder.
Sonuc<fs::path> veri(const YolOrtami& o) {
  return evden(o, o.platform == YolPlatformu::MacOS ? "Library/Application Support" : ".local/share");
}

Sonuc<fs::path> altina(Sonuc<fs::path> taban, const fs::path& alt) {
  if (!taban) return taban;
  return *taban / alt;
}

}  // namespace

Sonuc<fs::path> temel_klasor(long long numara, const YolOrtami& o) {
  const bool mac = o.platform == YolPlatformu::MacOS;
  // On macOS the user folders have fixed names under HOME; on Linux they come from user-dirs.
  auto kullanici = [&](std::string_view xdg, std::string_view mac_adi) {
    return mac ? evden(o, mac_adi) : kullanici_klasoru(o, xdg);
  };
  // 4 and 5 give the same folder, as do 14 and 15, on both platforms.
  switch (numara) {
    case 1: return kullanici("MUSIC", "Music");
    case 2: return onbellek(o);
    case 3: return ayar(o);
    case 4:
    case 5: return veri(o);
    case 6: return kullanici("DOCUMENTS", "Documents");
    case 7: return kullanici("DOWNLOAD", "Downloads");
    case 8: return kullanici("PICTURES", "Pictures");
    case 9: return kullanici("PUBLICSHARE", "Public");
    case 10: return kullanici("VIDEOS", "Movies");
    case 11: return kaynak_klasoru(o);
    // Temp needs no HOME and never fails.
    case 12: return o.gecici;
    case 13: return altina(ayar(o), o.kimlik);
    case 14:
    case 15: return altina(veri(o), o.kimlik);
    case 16: return altina(onbellek(o), o.kimlik);
    // Logs: "~/Library/Logs/<kimlik>" on macOS, "~/.local/share/<kimlik>/logs" on Linux.
    case 17: return mac ? altina(evden(o, "Library/Logs"), o.kimlik) : altina(veri(o), fs::path(o.kimlik) / "logs");
    case 18: return kullanici("DESKTOP", "Desktop");
    case 19: return mac ? bilinmiyor() : evden(o, ".local/bin");
    case 20: return evden(o, mac ? "Library/Fonts" : ".local/share/fonts");
    case 21: return evden(o, "");
    case 22:
      // Runtime fails on macOS, and wherever calisma_zamani was not found.
      if (mac || !o.calisma_zamani) return bilinmiyor();
      return *o.calisma_zamani;
    case 23: return mac ? bilinmiyor() : kullanici_klasoru(o, "TEMPLATES");
    default: return hata("unknown base directory " + std::to_string(numara));
  }
}

std::map<std::string, fs::path, std::less<>> kullanici_klasorleri_oku(std::string_view icerik, const fs::path& ev) {
  std::map<std::string, fs::path, std::less<>> klasorler;
  while (!icerik.empty()) {
    const auto son = icerik.find('\n');
    std::string_view satir = icerik.substr(0, son);
    // A last line without a newline is still read, and the loop ends once nothing remains.
    icerik = son == std::string_view::npos ? std::string_view() : icerik.substr(son + 1);

    const auto bosluk = [](char c) { return c == ' ' || c == '\t'; };
    while (!satir.empty() && bosluk(satir.front())) satir.remove_prefix(1);
    // Comment lines ("#...") and any other line not starting with XDG_ after its leading blanks
    // are skipped.
    if (!satir.starts_with("XDG_")) continue;
    const auto esit = satir.find('=');
    if (esit == std::string_view::npos) continue;
    // '=' cannot lie inside "XDG_", so esit is at least 4 here.
    std::string_view anahtar = satir.substr(4, esit - 4);
    while (!anahtar.empty() && bosluk(anahtar.back())) anahtar.remove_suffix(1);
    // Example: "XDG_MUSIC_DIR" gives "MUSIC"; "XDG__DIR" would leave an empty key and is skipped.
    if (!anahtar.ends_with("_DIR") || anahtar.size() == 4) continue;
    anahtar.remove_suffix(4);

    std::string_view deger = satir.substr(esit + 1);
    while (!deger.empty() && bosluk(deger.front())) deger.remove_prefix(1);
    if (!deger.starts_with('"')) continue;
    deger.remove_prefix(1);
    bool evden_goreli = false;
    if (deger.starts_with("$HOME")) {
      deger.remove_prefix(5);
      if (deger.starts_with('/')) {
        deger.remove_prefix(1);
      } else if (!deger.starts_with('"')) {
        continue;  // "$HOMEX" is no folder of HOME
      }
      evden_goreli = true;
    } else if (!deger.starts_with('/')) {
      continue;
    }
    // The value runs to the closing quote; a backslash takes the next character as it is.
    std::string metin;
    bool kapandi = false;
    for (std::size_t i = 0; i < deger.size(); ++i) {
      if (deger[i] == '"') {
        kapandi = true;
        break;
      }
      // A backslash as the last character is kept as itself; the line then lacks a closing quote
      // and is skipped. Text after the closing quote is ignored.
      if (deger[i] == '\\' && i + 1 < deger.size()) ++i;
      metin += deger[i];
    }
    if (!kapandi) continue;
    while (metin.size() > 1 && metin.back() == '/') metin.pop_back();
    if (evden_goreli) {
      // A key seen twice keeps the value of its last valid line.
      klasorler[std::string(anahtar)] = metin.empty() ? ev : ev / metin;
    } else {
      klasorler[std::string(anahtar)] = fs::path(metin);
    }
  }
  return klasorler;
}

fs::path yollari_coz(const fs::path& calisma, std::span<const std::string> parcalar) {
  // Example: "/w" with "a" and "../b" gives "/w/a/../b", then "/w/b". A piece "/x" replaces all
  // that came before it; with no pieces, only calisma is normalised.
  fs::path yol = calisma;
  for (const auto& p : parcalar) yol /= p;
  return sadelestir(yol);
}

}  // namespace lk::cerceve
