/*
 * Tests how kurulum_yollari picks the application bundle path and the agent plist path from HOME
 * and a preferred folder. It uses the preferred folder only if a probe file can be written there;
 * otherwise it falls back to HOME/Applications, creating nothing and touching no existing entry.
 * Also checks that gorev_plisti escapes a path into the plist text byte for byte and rejects
 * characters that XML cannot hold. Ends with checks of hata_metni's wording and of
 * kullanici_kimligi, which reads and trims `id` output. Environment variables are swapped for a
 * scope through OrtamDegiskeni.
 */
#include "sistem/kurulum_yollari.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

#include "destek/gecici_klasor.hpp"
#include "sistem/dosya_hatasi.hpp"
#include "sistem/gorev_plisti.hpp"
#include "sistem/kullanici_kimligi.hpp"
#include "taklit.hpp"

namespace lk {
namespace {

namespace fs = std::filesystem;
using test::GeciciKlasor;
using test::OrtamDegiskeni;

// Appended to HOME, minus any trailing slash, to form the expected gorev path.
const std::string AJAN = "/Library/LaunchAgents/com.lumikarta.sarnilova.guncelle.plist";

bool bos_klasor_mu(const fs::path& p) { return fs::is_empty(p); }

TEST(KurulumYollari, HomeYoksaVeyaUtf8DegilseBulunamaz) {
  // Covers two cases, HOME unset and HOME holding byte 0xFF, which is not valid UTF-8; both must
  // give the same error text.
  for (const std::optional<std::string>& home : {std::optional<std::string>(),
                                                 std::optional<std::string>("/ev/\xFF")}) {
    const OrtamDegiskeni h("HOME", home);
    const auto y = kurulum_yollari("/yok");
    ASSERT_FALSE(y.has_value());
    EXPECT_EQ(y.error(), "HOME bulunamadı");
  }
}

TEST(KurulumYollari, YazilabilirKlasorSecilirVeDenemeDosyasiKalmaz) {
  GeciciKlasor g;
  fs::create_directories(g / "Applications");
  const OrtamDegiskeni h("HOME", (g / "ev").string());
  const auto y = kurulum_yollari(g / "Applications");
  ASSERT_TRUE(y.has_value()) << y.error();
  EXPECT_EQ(y->uygulama.string(), (g / "Applications").string() + "/LumiKarta Sarnilova.app");
  EXPECT_EQ(y->gorev.string(), (g / "ev").string() + AJAN);
  // The write probe must be removed again, leaving the chosen folder empty.
  EXPECT_TRUE(bos_klasor_mu(g / "Applications"));
  // Choosing the paths must not create the HOME folder.
  EXPECT_FALSE(fs::exists(g / "ev"));
}

TEST(KurulumYollari, YazilamayanKlasordeEvdekiApplicationsSecilir) {
  GeciciKlasor g;
  const fs::path ev = g / "ev";
  const OrtamDegiskeni h("HOME", ev.string());
  const std::string evdeki = ev.string() + "/Applications/LumiKarta Sarnilova.app";

  // Without any write bit; the tests run as root, where only the bits stop the choice.
  fs::create_directories(g / "salt-okunur");
  // Mode 0500, with no write bit for anyone.
  fs::permissions(g / "salt-okunur", fs::perms::owner_read | fs::perms::owner_exec);
  // Write bits, but the probe cannot be opened for writing: a folder holds its name.
  fs::create_directories(g / "deneme-klasor/.lumikarta-yazma-denemesi");
  // Write bits, but not a folder at all.
  test::dosya_yaz(g / "dosya", "");

  // A folder without write bits, a folder whose probe name is taken, a plain file and a missing
  // path. Each must fall back to HOME/Applications.
  for (const fs::path& u : {g / "salt-okunur", g / "deneme-klasor", g / "dosya", g / "yok"}) {
    const auto y = kurulum_yollari(u);
    ASSERT_TRUE(y.has_value()) << y.error();
    EXPECT_EQ(y->uygulama.string(), evdeki) << u;
  }
  EXPECT_TRUE(bos_klasor_mu(g / "salt-okunur"));
  // The folder already sitting at the probe name must survive the check.
  EXPECT_TRUE(fs::is_directory(g / "deneme-klasor/.lumikarta-yazma-denemesi"));
  EXPECT_FALSE(fs::exists(ev / "Applications"));  // not created here
}

TEST(KurulumYollari, DenemeAdiTutulmussaKlasorSecilmezVeDokunulmaz) {
  GeciciKlasor g;
  const fs::path ev = g / "ev";
  const OrtamDegiskeni h("HOME", ev.string());
  const fs::path u = g / "Applications";
  const fs::path deneme = u / ".lumikarta-yazma-denemesi";
  const fs::path baska = g / "baska/onemli.txt";
  test::dosya_yaz(baska, "emptied by a followed link");
  // In each case the probe name is already occupied by something the code did not make. The folder
  // must be passed over without writing through, truncating or replacing that entry.
  const struct {
    const char* ad;
    std::function<void()> hazirla;
  } durumlar[] = {
      {"a link to another file", [&] { fs::create_symlink(baska, deneme); }},
      {"a dangling link", [&] { fs::create_symlink(g / "yok/dosya", deneme); }},
      {"a foreign file", [&] { test::dosya_yaz(deneme, "birinin dosyası"); }},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    fs::remove_all(u);
    fs::create_directories(u);
    d.hazirla();
    // Snapshots the whole temporary tree. Equality afterwards shows that nothing was created,
    // removed or rewritten, including the linked file's contents.
    const auto once = test::agac(g.yol());
    const auto y = kurulum_yollari(u);
    ASSERT_TRUE(y.has_value()) << y.error();
    EXPECT_EQ(y->uygulama, ev / "Applications/LumiKarta Sarnilova.app");
    EXPECT_EQ(test::agac(g.yol()), once);
  }
  // The dangling link points into g/yok, so its absence shows the link was never followed to
  // create a target.
  EXPECT_FALSE(fs::exists(g / "yok"));
}

TEST(KurulumYollari, HomeOlduguGibiKullanilirTekAyiracla) {
  // With a trailing slash, "/ev/kullanici/" must yield "/ev/kullanici/Applications" and
  // "/ev/kullanici" + AJAN, with no doubled separator.
  const OrtamDegiskeni h("HOME", "/ev/kullanici/");
  const auto y = kurulum_yollari("/yok");
  ASSERT_TRUE(y.has_value());
  EXPECT_EQ(y->uygulama.string(), "/ev/kullanici/Applications/LumiKarta Sarnilova.app");
  EXPECT_EQ(y->gorev.string(), "/ev/kullanici" + AJAN);
}

TEST(GorevPlisti, OnSatirBaytBaytVeKacislar) {
  // Only the program path between bas and son varies; the rest of the plist must match exactly.
  const std::string bas =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\"><dict>\n"
      "  <key>Label</key><string>com.lumikarta.sarnilova.guncelle</string>\n"
      "  <key>ProgramArguments</key><array><string>";
  const std::string son =
      "</string><string>--sessiz</string></array>\n"
      "  <key>RunAtLoad</key><true/>\n"
      "  <key>StartInterval</key><integer>21600</integer>\n"
      "  <key>ProcessType</key><string>Background</string>\n"
      "  <key>AssociatedBundleIdentifiers</key><string>com.lumikarta.sarnilova.kurulum"
      "</string>\n"
      "</dict></plist>\n";
  const struct {
    std::string yol, metin;
  } durumlar[] = {
      {"/Applications/LumiKarta Sarnilova.app/Contents/MacOS/lumikarta-sarnilova-kurulum",
       "/Applications/LumiKarta Sarnilova.app/Contents/MacOS/lumikarta-sarnilova-kurulum"},
      {"/ev/a&b<c>d\"e'f/x", "/ev/a&amp;b&lt;c&gt;d\"e'f/x"},
      {"/<&/&lt;", "/&lt;&amp;/&amp;lt;"},  // "&" first: no escape is escaped twice
      {"/ev/x]]>y", "/ev/x]]&gt;y"},
      {"/ev/\xFF/x", "/ev/\xEF\xBF\xBD/x"},
      // Tab and line feed pass as they are; a carriage return would be read back as a line feed.
      {"/ev/a\tb\nc\rd", "/ev/a\tb\nc&#13;d"},
      {"/ev/\x7F\xC2\x85\xEF\xBF\xBD\xF4\x8F\xBF\xBD", "/ev/\x7F\xC2\x85\xEF\xBF\xBD\xF4\x8F\xBF\xBD"},
  };
  // Examples: "&" becomes "&amp;", "<" and ">" are escaped, quotes and apostrophes pass unchanged,
  // byte 0xFF becomes the UTF-8 bytes of U+FFFD, and a carriage return becomes "&#13;".
  for (const auto& d : durumlar) EXPECT_EQ(gorev_plisti(d.yol).value(), bas + d.metin + son) << d.yol;

  // Control characters other than tab, line feed and carriage return, plus U+FFFE and U+FFFF,
  // cannot be written. The NUL case uses an explicit length of 7 so the string keeps its embedded
  // zero byte.
  const struct {
    std::string yol, karakter;
  } tasinamaz[] = {
      {std::string("/ev/a\0b", 7), "U+0000"},
      {"/ev/\x01", "U+0001"},
      {"/ev/\x1B[0m", "U+001B"},
      {"/ev/\x1F", "U+001F"},
      {"/ev/\xEF\xBF\xBE", "U+FFFE"},
      {"/ev/\xEF\xBF\xBF", "U+FFFF"},
  };
  for (const auto& d : tasinamaz) {
    const auto s = gorev_plisti(d.yol);
    ASSERT_FALSE(s.has_value()) << d.yol;
    EXPECT_EQ(s.error(), "yolda XML'in taşıyamadığı bir karakter var (" + d.karakter + ")");
  }
}

TEST(DosyaHatasi, HataYoksaMetinYok) {
  // A default error_code, value 0, yields no text at all.
  EXPECT_EQ(hata_metni({}), std::nullopt);
}

TEST(DosyaHatasi, SistemHatasiNumarasiylaDigeriKendiMesajiyla) {
  const std::error_code yok(ENOENT, std::system_category());
  // A system-category error is rendered as its message followed by "(os error N)"; any other
  // category gives only its own message.
  EXPECT_EQ(hata_metni(yok), "No such file or directory (os error 2)");
  const std::error_code baska = std::make_error_code(std::io_errc::stream);
  EXPECT_EQ(hata_metni(baska), baska.message());
}

TEST(KullaniciKimligi, IdCiktisiKirpilir) {
  const OrtamDegiskeni path("PATH", test::on_yol(test::TAKLITLER));
  {
    // The leading space and tab and the trailing space must be trimmed away. Once this scope ends,
    // the result must equal the real getuid again.
    const OrtamDegiskeni id("LK_TAKLIT_ID", " \t501 ");
    EXPECT_EQ(kullanici_kimligi(), "501");
  }
  EXPECT_EQ(kullanici_kimligi(), std::to_string(::getuid()));
}

TEST(KullaniciKimligi, IdYoksaBosMetin) {
  GeciciKlasor g;
  // PATH holds only the folder from taklit_klasoru. Without a usable id the result is an empty
  // string, not an error.
  const OrtamDegiskeni path("PATH", test::taklit_klasoru(g, {"id"}).string());
  EXPECT_EQ(kullanici_kimligi(), "");
}

}  // namespace
}  // namespace lk
