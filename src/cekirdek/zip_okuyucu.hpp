#pragma once
// A small owner of a libzip archive opened over bytes in memory (never copied, never on disk).
#include <zip.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ortak/baytlar.hpp"
#include "ortak/sonuc.hpp"

namespace lk {

// One entry opened for reading; closes itself.
class AcikGirdi {
 public:
  AcikGirdi(AcikGirdi&& o) noexcept : dosya_(o.dosya_) { o.dosya_ = nullptr; }
  AcikGirdi& operator=(AcikGirdi&&) = delete;
  ~AcikGirdi();

  // Up to `boy` decompressed bytes; 0 at the end. At the end libzip compares the CRC-32, so
  // a mismatch surfaces here or in kapat(). Fails with the reader's description alone.
  Sonuc<std::size_t> oku(char* tampon, std::size_t boy);
  Sonuc<void> kapat();

 private:
  friend class ZipArsivi;
  explicit AcikGirdi(zip_file_t* d) : dosya_(d) {}
  zip_file_t* dosya_;
};

class ZipArsivi {
 public:
  // Fails with libzip's description of why the bytes are no readable archive.
  static Sonuc<ZipArsivi> ac(BaytGorunumu bayt);

  zip_t* ham() const { return arsiv_.get(); }
  std::int64_t girdi_sayisi() const;

  // Opens one entry; fails with the reader's description alone (an unsupported method, an
  // encrypted entry, a damaged local header).
  Sonuc<AcikGirdi> girdiyi_ac(std::uint64_t indeks) const;

  // Streams one entry through `parca` in bounded chunks; libzip checks the CRC-32 when the
  // end is reached. Fails with the reader's description alone.
  Sonuc<void> girdiyi_oku(std::uint64_t indeks,
                          const std::function<Sonuc<void>(const char*, std::size_t)>& parca) const;

  // The whole entry in memory (for small entries such as the manifest).
  Sonuc<std::string> girdiyi_metin_oku(std::uint64_t indeks) const;

 private:
  struct Kapatici {
    void operator()(zip_t* z) const { zip_discard(z); }
  };
  explicit ZipArsivi(zip_t* z) : arsiv_(z) {}
  std::unique_ptr<zip_t, Kapatici> arsiv_;
};

// The entries' names exactly as the central directory stores them, in its order. libzip hands
// out names with NUL bytes turned into blanks; this is how a NUL can still be seen. Empty when
// the directory cannot be walked (libzip then has refused the archive already).
std::vector<std::string> ham_girdi_adlari(BaytGorunumu bayt);

// libzip's description of an error value.
std::string zip_hata_metni(zip_error_t* hata);

}  // namespace lk
