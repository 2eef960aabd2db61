/*
 * Checks the CCX packing tool and the package built into the program. The embedded bytes must
 * equal the packed file on disk, and packing the same files twice must give identical bytes. Each
 * archive entry must be a sorted, deflated regular file with fixed Unix attributes and a zeroed
 * DOS time stamp, and an empty source folder must fail without leaving output. Each test runs the
 * tool as a child process through paketle. When GOMULU_PAKET_OZEL is defined, the checks tied to
 * the fixed 0.8.5 version are skipped.
 */
#include "paket/gomulu_paket.hpp"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cekirdek/surum.hpp"
#include "destek/gecici_klasor.hpp"

extern char** environ;

namespace lk {
namespace {

namespace fs = std::filesystem;

// Uses posix_spawn, not posix_spawnp, so CCX_PAKETLE must be a full path; no PATH search is done.
// Returns -1 when the spawn fails or the child ends by a signal, and otherwise the child's exit
// code, so only 0 means the archive was written.
int paketle(const fs::path& kaynak, const fs::path& cikti) {
  std::string arac = CCX_PAKETLE, k = kaynak.string(), c = cikti.string();
  // posix_spawn takes non-const char pointers, so the arguments point into local strings that stay
  // alive until waitpid returns.
  char* argv[] = {arac.data(), k.data(), c.data(), nullptr};
  pid_t pid;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) return -1;
  int durum = 0;
  waitpid(pid, &durum, 0);
  return WIFEXITED(durum) ? WEXITSTATUS(durum) : -1;
}

// Copies the view into a std::string so that EXPECT_EQ compares byte for byte and can print both
// sides.
std::string bayt_metni(BaytGorunumu b) { return {reinterpret_cast<const char*>(b.data()), b.size()}; }

TEST(GomuluPaket, GomulenBaytlarPaketlenenDosyaninAynisi) {
  EXPECT_EQ(bayt_metni(GOMULU_PAKET), test::dosya_oku(GOMULU_CCX));
#ifndef GOMULU_PAKET_OZEL
  EXPECT_EQ(paket_surumu(GOMULU_PAKET), "0.8.5");
#else
  // A custom embedded package may carry any version, but it must carry one.
  EXPECT_TRUE(paket_surumu(GOMULU_PAKET).has_value());
#endif
}

// The packing depends on nothing but the files' paths and bytes: not on time stamps, file
// modes or the order in which the folder lists its entries.
TEST(CcxPaketle, AyniDosyalarHepAyniBaytlariVerir) {
  test::GeciciKlasor g;
  const fs::path kopya = g / "kopya";
  // Copy in reverse order so that the new folder's listing order differs from the original's.
  std::vector<fs::path> dosyalar;
  for (const auto& e : fs::recursive_directory_iterator(EKLENTI_KAYNAGI)) {
    if (e.is_regular_file()) dosyalar.push_back(fs::relative(e.path(), EKLENTI_KAYNAGI));
  }
  // Reverse iterators sort the list descending, so the copies are created last name first.
  std::sort(dosyalar.rbegin(), dosyalar.rend());
  for (const auto& d : dosyalar) {
    test::dosya_yaz(kopya / d, test::dosya_oku(fs::path(EKLENTI_KAYNAGI) / d));
    // The copies get mode 0600 and a time stamp 400 days old; the archive must still match the one
    // packed from the original files.
    fs::permissions(kopya / d, fs::perms::owner_read | fs::perms::owner_write);
    fs::last_write_time(kopya / d, fs::file_time_type::clock::now() - std::chrono::hours(24 * 400));
  }

  ASSERT_EQ(paketle(EKLENTI_KAYNAGI, g / "bir.ccx"), 0);
  ASSERT_EQ(paketle(kopya, g / "iki.ccx"), 0);
  const std::string bir = test::dosya_oku(g / "bir.ccx");
  ASSERT_FALSE(bir.empty());
  EXPECT_EQ(bir, test::dosya_oku(g / "iki.ccx"));
#ifndef GOMULU_PAKET_OZEL
  // The same bytes must also match what the build embedded.
  EXPECT_EQ(bir, bayt_metni(GOMULU_PAKET)) << "the build packed eklenti/ differently";
#endif
}

TEST(CcxPaketle, GirdilerSiraliVeSabitNitelikli) {
  test::GeciciKlasor g;
  ASSERT_EQ(paketle(EKLENTI_KAYNAGI, g / "p.ccx"), 0);
  const std::string bayt = test::dosya_oku(g / "p.ccx");
  zip_error_t zh;
  zip_error_init(&zh);
  zip_source_t* kaynak = zip_source_buffer_create(bayt.data(), bayt.size(), 0, &zh);
  zip_t* z = zip_open_from_source(kaynak, ZIP_RDONLY, &zh);
  ASSERT_NE(z, nullptr);
  std::vector<std::string> adlar;
  for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
    const auto n = static_cast<zip_uint64_t>(i);
    zip_stat_t st;
    ASSERT_EQ(zip_stat_index(z, n, 0, &st), 0);
    adlar.push_back(st.name);
    EXPECT_FALSE(adlar.back().ends_with('/')) << "no folder entries";
    zip_uint8_t sistem = 0;
    zip_uint32_t nitelik = 0;
    ASSERT_EQ(zip_file_get_external_attributes(z, n, 0, &sistem, &nitelik), 0);
    EXPECT_EQ(sistem, ZIP_OPSYS_UNIX);
    // Mode 0100644 is a regular file with rw-r--r--, held in the upper 16 bits of the external
    // attributes as the zip Unix convention requires.
    EXPECT_EQ(nitelik, 0100644u << 16) << st.name;
    EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE) << st.name;
  }
  EXPECT_TRUE(std::is_sorted(adlar.begin(), adlar.end()));
  EXPECT_NE(std::find(adlar.begin(), adlar.end(), "manifest.json"), adlar.end());
  zip_close(z);
  // The local headers carry the DOS time 00:00 and date 1980-01-01 (0x0021), at offsets 10-13.
  for (std::size_t p = bayt.find("PK\x03\x04"); p != std::string::npos; p = bayt.find("PK\x03\x04", p + 4)) {
    EXPECT_EQ(bayt.substr(p + 10, 4), std::string("\0\0\x21\0", 4));
  }
}

TEST(CcxPaketle, EklentininManifestiPhotoshopPaneli) {
  const auto m = nlohmann::json::parse(test::dosya_oku(fs::path(EKLENTI_KAYNAGI) / "manifest.json"));
  EXPECT_EQ(m.at("id"), "com.lumikarta.sarnilova");
  EXPECT_EQ(m.at("version"), "0.8.5");
  EXPECT_EQ(m.at("name"), "LumiKarta Sarni");
  EXPECT_EQ(m.at("host").at("app"), "PS");
  EXPECT_EQ(m.at("host").at("minVersion"), "24.0.0");
  EXPECT_EQ(m.at("entrypoints").at(0).at("type"), "panel");
}

TEST(CcxPaketle, BosKlasorHatadir) {
  test::GeciciKlasor g;
  fs::create_directory(g / "bos");
  EXPECT_NE(paketle(g / "bos", g / "p.ccx"), 0);
  // A failed run must leave no partial archive behind.
  EXPECT_FALSE(fs::exists(g / "p.ccx"));
}

}  // namespace
}  // namespace lk
