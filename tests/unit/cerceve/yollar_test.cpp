// The page's well-known folders by their numbers, the user-dirs file, and path resolution.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cerceve/yollar.hpp"

namespace {

using namespace lk::cerceve;
namespace fs = std::filesystem;

// Builds a fixed environment: home, program path, app id, temp and runtime folders and user-dirs
// entries, with a klasor_var that always answers false so the build-tree resource folder is never
// found.
YolOrtami ortam(YolPlatformu platform) {
  YolOrtami o;
  o.platform = platform;
  o.ev = "/home/ayse";
  o.program = "/opt/Uyg.app/Contents/MacOS/uyg";
  o.kimlik = "com.ornek.uyg";
  o.program_adi = "uyg";
  o.gecici = "/tmp";
  o.calisma_zamani = "/run/user/1000";
  o.kullanici_klasorleri = {{"DESKTOP", "/home/ayse/Masaüstü"}, {"MUSIC", "/home/ayse/Müzik"},
                            {"DOCUMENTS", "/home/ayse/Belgeler"}, {"DOWNLOAD", "/home/ayse/İndirilenler"},
                            {"PICTURES", "/home/ayse/Resimler"}, {"PUBLICSHARE", "/home/ayse/Genel"},
                            {"VIDEOS", "/home/ayse/Videolar"},   {"TEMPLATES", "/home/ayse/Şablonlar"}};
  o.klasor_var = [](const fs::path&) { return false; };
  return o;
}

// The error text temel_klasor returns for a valid number that has no folder in the given
// environment.
constexpr const char* BILINMIYOR = "unknown path";

// One row per path number: the expected Linux and macOS results, as path text or error text.
struct Beklenen {
  int numara;
  const char* linux;
  const char* mac;
};

// Every number of the page's path API, on both desktops.
constexpr Beklenen TABLO[] = {
    {1, "/home/ayse/Müzik", "/home/ayse/Music"},
    {2, "/home/ayse/.cache", "/home/ayse/Library/Caches"},
    {3, "/home/ayse/.config", "/home/ayse/Library/Application Support"},
    {4, "/home/ayse/.local/share", "/home/ayse/Library/Application Support"},
    {5, "/home/ayse/.local/share", "/home/ayse/Library/Application Support"},
    {6, "/home/ayse/Belgeler", "/home/ayse/Documents"},
    {7, "/home/ayse/İndirilenler", "/home/ayse/Downloads"},
    {8, "/home/ayse/Resimler", "/home/ayse/Pictures"},
    {9, "/home/ayse/Genel", "/home/ayse/Public"},
    {10, "/home/ayse/Videolar", "/home/ayse/Movies"},
    {11, "/usr/lib/uyg", "/opt/Uyg.app/Contents/Resources"},
    {12, "/tmp", "/tmp"},
    {13, "/home/ayse/.config/com.ornek.uyg", "/home/ayse/Library/Application Support/com.ornek.uyg"},
    {14, "/home/ayse/.local/share/com.ornek.uyg", "/home/ayse/Library/Application Support/com.ornek.uyg"},
    {15, "/home/ayse/.local/share/com.ornek.uyg", "/home/ayse/Library/Application Support/com.ornek.uyg"},
    {16, "/home/ayse/.cache/com.ornek.uyg", "/home/ayse/Library/Caches/com.ornek.uyg"},
    {17, "/home/ayse/.local/share/com.ornek.uyg/logs", "/home/ayse/Library/Logs/com.ornek.uyg"},
    {18, "/home/ayse/Masaüstü", "/home/ayse/Desktop"},
    {19, "/home/ayse/.local/bin", BILINMIYOR},
    {20, "/home/ayse/.local/share/fonts", "/home/ayse/Library/Fonts"},
    {21, "/home/ayse", "/home/ayse"},
    {22, "/run/user/1000", BILINMIYOR},
    {23, "/home/ayse/Şablonlar", BILINMIYOR},
};

// Turns a result into path text on success or error text on failure, so both compare as strings.
std::string sonuc(const lk::Sonuc<fs::path>& r) { return r ? r->string() : r.error(); }

TEST(TemelKlasor, IkiMasaustundeHerNumara) {
  for (const auto& b : TABLO) {
    EXPECT_EQ(sonuc(temel_klasor(b.numara, ortam(YolPlatformu::Linux))), b.linux) << b.numara;
    EXPECT_EQ(sonuc(temel_klasor(b.numara, ortam(YolPlatformu::MacOS))), b.mac) << b.numara;
  }
  // 0 and 24 lie just outside 1..23, and -1 checks negatives; the error carries the number.
  for (long long disarida : {0LL, 24LL, -1LL}) {
    EXPECT_EQ(sonuc(temel_klasor(disarida, ortam(YolPlatformu::Linux))),
              "unknown base directory " + std::to_string(disarida));
  }
}

TEST(TemelKlasor, KullanicidaVeyaSistemdeOlmayanBilinmez) {
  // No user-dirs entries, no runtime folder: those numbers have no folder.
  auto o = ortam(YolPlatformu::Linux);
  // User folders come only from user-dirs entries and number 22 only from the runtime folder;
  // number 3 still derives from home.
  o.kullanici_klasorleri.clear();
  o.calisma_zamani.reset();
  for (int n : {1, 6, 7, 8, 9, 10, 18, 22, 23}) EXPECT_EQ(sonuc(temel_klasor(n, o)), BILINMIYOR) << n;
  EXPECT_EQ(sonuc(temel_klasor(3, o)), "/home/ayse/.config");

  // Without HOME only what does not hang on it is known.
  o = ortam(YolPlatformu::Linux);
  o.ev.reset();
  for (const auto& b : TABLO) {
    const auto r = temel_klasor(b.numara, o);
    // Without home, only the resource folder from the program path (11), temp (12) and the runtime
    // folder (22) remain.
    if (b.numara == 11 || b.numara == 12 || b.numara == 22) {
      EXPECT_TRUE(r) << b.numara;
    } else {
      EXPECT_EQ(sonuc(r), BILINMIYOR) << b.numara;
    }
  }
}

TEST(TemelKlasor, DerlemeAgacindaKaynaklarPrograminYanindadir) {
  // With the program inside a build tree, the resource folder is lib/<program name> beside the
  // program's parent folder, used when that folder exists.
  auto o = ortam(YolPlatformu::Linux);
  o.program = "/src/uyg/target/release/uyg";
  std::vector<fs::path> sorulan;
  o.klasor_var = [&](const fs::path& p) {
    sorulan.push_back(p);
    return true;
  };
  EXPECT_EQ(sonuc(temel_klasor(11, o)), "/src/uyg/target/lib/uyg");
  // Exactly one existence check is made, on that candidate path.
  EXPECT_EQ(sorulan, std::vector<fs::path>{"/src/uyg/target/lib/uyg"});
}

TEST(KullaniciKlasorleri, MasaustununYazdigiSatirlariOkur) {
  // A line is read when its key sits between XDG_ and _DIR and its value is in double quotes;
  // "$HOME" is replaced only when followed by "/" or the end, absolute values are kept, backslash
  // escapes are undone, a trailing slash is dropped and spaces around "=" are allowed.
  const std::string icerik =
      "# This file is written by xdg-user-dirs-update\n"
      "XDG_DESKTOP_DIR=\"$HOME/Masaüstü\"\n"
      "  XDG_MUSIC_DIR = \"$HOME/a \\\"b\\\"/\"\n"   // spaces, escaped quotes, a trailing slash
      "XDG_PUBLICSHARE_DIR=\"$HOME\"\n"              // HOME itself
      "XDG_VIDEOS_DIR=\"/srv/videolar\"\n"           // an absolute path
      "XDG_TEMPLATES_DIR=\"$HOMEX/x\"\n"             // not HOME: skipped
      "XDG_DOCUMENTS_DIR=\"belgeler\"\n"             // relative: skipped
      "XDG_DOWNLOAD_DIR=\"$HOME/yarım\n"             // no closing quote: skipped
      "XDG_PICTURES_DIR=$HOME/Resimler\n"            // no quotes: skipped
      "XDG__DIR=\"/x\"\n"                            // no key: skipped
      "OTHER_DIR=\"/y\"";
  // Home is passed in, not taken from the environment.
  const auto k = kullanici_klasorleri_oku(icerik, "/home/ayse");
  const std::map<std::string, fs::path, std::less<>> beklenen{{"DESKTOP", "/home/ayse/Masaüstü"},
                                                              {"MUSIC", "/home/ayse/a \"b\""},
                                                              {"PUBLICSHARE", "/home/ayse"},
                                                              {"VIDEOS", "/srv/videolar"}};
  EXPECT_EQ(k, beklenen);
}

// Resolution starts at the working folder; an absolute part restarts from itself, "." and empty
// parts are skipped, ".." drops one level but never goes above root, and no trailing slash is
// kept.
TEST(YollariCoz, CalismaKlasorundenBaslarMutlakParcaBastanBaslatir) {
  struct Durum {
    std::vector<std::string> parcalar;
    const char* beklenen;
  };
  const Durum durumlar[] = {
      {{}, "/w/x"},
      {{"."}, "/w/x"},
      {{"a", "b/"}, "/w/x/a/b"},
      {{"a", "..", "..", "c"}, "/w/c"},
      {{"/foo/bar", "/tmp/file", "baz"}, "/tmp/file/baz"},
      {{"/..", "..", "a"}, "/a"},
      {{"", "./a//b/./"}, "/w/x/a/b"},
  };
  for (const auto& d : durumlar) EXPECT_EQ(yollari_coz("/w/x", d.parcalar).string(), d.beklenen);
}

}  // namespace
