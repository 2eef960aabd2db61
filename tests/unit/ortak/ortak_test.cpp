/*
 * Tests the shared text helpers: OS error messages with their number, lossy UTF-8 conversion and
 * its validity check, NUL removal in message text, and Unicode-aware whitespace trimming. Each
 * test checks the exact bytes produced.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "ortak/metin.hpp"
#include "ortak/os_hatasi.hpp"
#include "ortak/utf8.hpp"

namespace lk {
namespace {

// The format is the system message followed by " (os error N)", for both a raw errno and a
// std::error_code.
TEST(OsHatasi, SistemMetniVeNumara) {
  EXPECT_EQ(os_hata_metni(ENOENT), "No such file or directory (os error 2)");
  EXPECT_EQ(os_hata_metni(std::make_error_code(std::errc::permission_denied)),
            "Permission denied (os error 13)");
}

// A truncated but well-started sequence becomes one F, while surrogate, overlong and out-of-range
// sequences give one F per byte. Validity holds exactly when conversion leaves the input
// unchanged.
TEST(Utf8, KayipliCevirmeEnUzunGecersizParcalari) {
  struct Durum {
    std::string girdi, beklenen;
  };
  const std::string F = "\xEF\xBF\xBD";
  const Durum durumlar[] = {
      {"abc", "abc"},
      {"\xC3\xA7", "\xC3\xA7"},
      {"a\xFFz", "a" + F + "z"},
      {"\xE2\x82", F},                  // truncated 3-byte sequence: one replacement
      {"\xE2\x82z", F + "z"},
      {"\xED\xA0\x80", F + F + F},      // surrogate: every byte on its own
      {"\xC0\xAF", F + F},              // overlong
      {"\xF4\x90\x80\x80", F + F + F + F},
  };
  for (const auto& d : durumlar) {
    EXPECT_EQ(utf8_kayipli(d.girdi), d.beklenen) << d.girdi;
    EXPECT_EQ(utf8_gecerli_mi(d.girdi), d.girdi == d.beklenen) << d.girdi;
  }
}

// NUL bytes become F just like invalid bytes; valid text passes untouched.
TEST(Utf8, MesajMetnindeNulKalmaz) {
  using namespace std::string_literals;
  const std::string F = "\xEF\xBF\xBD";
  EXPECT_EQ(mesaj_metni("1.0\0x\0"s), "1.0" + F + "x" + F);
  EXPECT_EQ(mesaj_metni("\xFF\0"s), F + F);
  EXPECT_EQ(mesaj_metni("çay 1.2"), "çay 1.2");
}

// Non-ASCII whitespace is trimmed at both ends, and sondan_bosluk_kirp trims only the end. Empty
// input counts as all whitespace, but an invalid byte does not.
TEST(Metin, UnicodeBosluklariKirpilir) {
  EXPECT_EQ(bosluk_kirp(" \t1\xC2\xA0"), "1");
  EXPECT_EQ(bosluk_kirp("\xE3\x80\x80" "2 3" "\xE2\x80\xA9"), "2 3");
  EXPECT_EQ(sondan_bosluk_kirp("  x \r"), "  x");
  EXPECT_EQ(bosluk_kirp("\xE2\x80\x8B" "x"), "\xE2\x80\x8B" "x");  // zero width space is not white space
  EXPECT_TRUE(hep_bosluk_mu(""));
  EXPECT_TRUE(hep_bosluk_mu(" \n\xC2\x85"));
  EXPECT_FALSE(hep_bosluk_mu(" \xFF"));
}

}  // namespace
}  // namespace lk
