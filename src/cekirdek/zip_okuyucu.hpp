#pragma once
// A small owner of a libzip archive opened over bytes in memory (never copied, never on disk).
#include <zip.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ortak/baytlar.hpp"
#include "ortak/sonuc.hpp"

namespace lk {

// One entry opened for reading; closes itself.
class AcikGirdi {
 public:
  AcikGirdi(AcikGirdi&& o) noexcept : dosya_(o.dosya_), boy_(o.boy_), okunan_(o.okunan_) { o.dosya_ = nullptr; }
  AcikGirdi& operator=(AcikGirdi&&) = delete;
  ~AcikGirdi();

  // The uncompressed size the archive declares for the entry.
  std::uint64_t boy() const { return boy_; }

  // Up to `boy` decompressed bytes; 0 at the end. At the end libzip compares the CRC-32, so
  // a mismatch surfaces here or in kapat(). An entry that yields more bytes than it declares
  // fails at once, like a CRC mismatch, so it can never cost more than its declared size.
  // Fails with the reader's description alone.
  Sonuc<std::size_t> oku(char* tampon, std::size_t boy);
  Sonuc<void> kapat();

  // The whole entry in memory, CRC-32 checked (for small entries such as the manifest).
  Sonuc<std::string> hepsini_oku();

 private:
  friend class ZipArsivi;
  AcikGirdi(zip_file_t* d, std::uint64_t boy) : dosya_(d), boy_(boy) {}
  zip_file_t* dosya_;
  std::uint64_t boy_;
  std::uint64_t okunan_ = 0;
};

class ZipArsivi {
 public:
  // Fails with libzip's description of why the bytes are no readable archive. The central
  // directory is also walked by hand for the stored names: its end record is looked for
  // backwards from the end over a comment and trailing bytes (zip64 included), the way ZIP
  // readers find it, and the names must be the ones libzip found. When that walk fails the
  // archive is refused too ("Not a zip archive", "Zip archive inconsistent"): a rule on names
  // must never be skipped for want of the names.
  static Sonuc<ZipArsivi> ac(BaytGorunumu bayt);

  zip_t* ham() const { return arsiv_.get(); }
  std::int64_t girdi_sayisi() const;

  // An entry's name exactly as the archive stores it, NUL bytes included (libzip shows a NUL
  // as a blank).
  const std::string& ham_ad(std::uint64_t indeks) const { return ham_adlar_[indeks]; }

  // The first entry whose name is exactly `ad` (byte-exact, case-sensitive, no folder
  // stripped), if there is one.
  std::optional<std::uint64_t> bul(const std::string& ad) const;

  // The uncompressed size the archive declares for one entry; fails with the reader's
  // description alone.
  Sonuc<std::uint64_t> girdi_boyu(std::uint64_t indeks) const;

  // Opens one entry; fails with the reader's description alone (an unsupported method, an
  // encrypted entry, a damaged local header).
  Sonuc<AcikGirdi> girdiyi_ac(std::uint64_t indeks) const;

 private:
  struct Kapatici {
    void operator()(zip_t* z) const { zip_discard(z); }
  };
  ZipArsivi(zip_t* z, std::vector<std::string> adlar) : arsiv_(z), ham_adlar_(std::move(adlar)) {}
  std::unique_ptr<zip_t, Kapatici> arsiv_;
  std::vector<std::string> ham_adlar_;
};

// libzip's description of an error value, as valid UTF-8.
std::string zip_hata_metni(zip_error_t* hata);

}  // namespace lk
