#pragma once
// A small owner of a libzip archive opened over bytes in memory (never copied, never on disk).
#include <zip.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ortak/baytlar.hpp"
#include "ortak/sonuc.hpp"

namespace lk {

class ZipArsivi {
 public:
  // Fails with libzip's description of why the bytes are no readable archive.
  static Sonuc<ZipArsivi> ac(BaytGorunumu bayt);

  zip_t* ham() const { return arsiv_.get(); }
  std::int64_t girdi_sayisi() const;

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

// libzip's description of an error value.
std::string zip_hata_metni(zip_error_t* hata);

}  // namespace lk
