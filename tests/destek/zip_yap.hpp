#pragma once
// Builds ZIP fixtures in memory: with libzip for ordinary archives (hostile names, folders,
// broken bytes), by hand for archives whose headers lie (sizes, shared data, trailing bytes).
#include <zip.h>
#include <zlib.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ortak/baytlar.hpp"

namespace lk::test {

struct ZipGirdisi {
  std::string ad;       // a name ending in "/" makes a folder entry
  std::string icerik;
  bool sikistir = true;
};

inline Baytlar zip_yap(const std::vector<ZipGirdisi>& girdiler) {
  // libzip writes nothing for an archive without entries; the empty archive is its end record.
  if (girdiler.empty()) {
    Baytlar bos(22, 0);
    bos[0] = 'P', bos[1] = 'K', bos[2] = 5, bos[3] = 6;
    return bos;
  }
  zip_error_t hata;
  zip_error_init(&hata);
  zip_source_t* kaynak = zip_source_buffer_create(nullptr, 0, 0, &hata);
  if (!kaynak) throw std::runtime_error("zip_source_buffer_create");
  zip_source_keep(kaynak);
  zip_t* z = zip_open_from_source(kaynak, ZIP_TRUNCATE, &hata);
  if (!z) throw std::runtime_error("zip_open_from_source");
  for (const auto& g : girdiler) {
    if (!g.ad.empty() && g.ad.back() == '/') {
      // zip_dir_add strips nothing, but refuses duplicates; names go in raw.
      if (zip_dir_add(z, g.ad.c_str(), ZIP_FL_ENC_RAW) < 0) throw std::runtime_error(zip_strerror(z));
      continue;
    }
    zip_source_t* s = zip_source_buffer(z, g.icerik.data(), g.icerik.size(), 0);
    const zip_int64_t i = zip_file_add(z, g.ad.c_str(), s, ZIP_FL_ENC_RAW);
    if (i < 0) throw std::runtime_error(zip_strerror(z));
    zip_set_file_compression(z, static_cast<zip_uint64_t>(i), g.sikistir ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
  }
  if (zip_close(z) < 0) throw std::runtime_error("zip_close");
  zip_source_open(kaynak);
  zip_source_seek(kaynak, 0, SEEK_END);
  const zip_int64_t boy = zip_source_tell(kaynak);
  zip_source_seek(kaynak, 0, SEEK_SET);
  Baytlar bayt(static_cast<std::size_t>(boy));
  zip_source_read(kaynak, bayt.data(), bayt.size());
  zip_source_close(kaynak);
  zip_source_free(kaynak);
  return bayt;
}

// A minimal plugin package with the given manifest text and extra entries.
inline Baytlar paket_yap(const std::string& manifest, std::vector<ZipGirdisi> ek = {}) {
  ek.insert(ek.begin(), ZipGirdisi{"manifest.json", manifest});
  return zip_yap(ek);
}

inline std::string manifest_metni(const std::string& surum,
                                  const std::string& kimlik = "com.lumikarta.sarnilova") {
  return R"({"id":")" + kimlik + R"(","version":")" + surum + R"(","host":{"app":"PS","minVersion":"24.0.0"}})";
}

// Deflated data made of one byte repeated: cheap to build at any size, so a test can hold a
// package that unpacks to gigabytes in a few kilobytes.
struct Akis {
  std::string sikistirilmis;  // raw deflate
  std::uint32_t crc = 0;
  std::uint64_t boy = 0;      // bytes it inflates to
};

// `mib` mebibytes of `bayt`: one fully flushed block repeated (each stands alone and ends on a
// byte boundary), then an empty final block. The CRC-32 is combined, never computed over the data.
inline Akis tekrar_akisi(char bayt, std::uint64_t mib) {
  constexpr std::size_t MIB = 1 << 20;
  const std::string parca(MIB, bayt);
  z_stream z{};
  if (deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) throw std::runtime_error("deflateInit2");
  std::string blok(deflateBound(&z, MIB) + 64, '\0'), son(64, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(parca.data()));
  z.avail_in = static_cast<uInt>(MIB);
  z.next_out = reinterpret_cast<Bytef*>(blok.data());
  z.avail_out = static_cast<uInt>(blok.size());
  if (deflate(&z, Z_FULL_FLUSH) != Z_OK || z.avail_in != 0) throw std::runtime_error("deflate");
  blok.resize(blok.size() - z.avail_out);
  z.next_out = reinterpret_cast<Bytef*>(son.data());
  z.avail_out = static_cast<uInt>(son.size());
  if (deflate(&z, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("deflate");
  son.resize(son.size() - z.avail_out);
  deflateEnd(&z);

  Akis a;
  const uLong parca_crc = crc32(0, reinterpret_cast<const Bytef*>(parca.data()), static_cast<uInt>(MIB));
  uLong crc = 0;
  for (std::uint64_t i = 0; i < mib; ++i) {
    a.sikistirilmis += blok;
    crc = i == 0 ? parca_crc : crc32_combine(crc, parca_crc, static_cast<z_off_t>(MIB));
  }
  a.sikistirilmis += son;
  a.crc = static_cast<std::uint32_t>(crc);
  a.boy = mib * MIB;
  return a;
}

// The deflate stream of a short text, with its CRC-32.
inline Akis metin_akisi(const std::string& metin) {
  Akis a;
  uLongf boy = compressBound(static_cast<uLong>(metin.size()));
  std::string zlib(boy, '\0');
  if (compress2(reinterpret_cast<Bytef*>(zlib.data()), &boy, reinterpret_cast<const Bytef*>(metin.data()),
                static_cast<uLong>(metin.size()), 9) != Z_OK) {
    throw std::runtime_error("compress2");
  }
  a.sikistirilmis = zlib.substr(2, boy - 6);  // without the zlib header and trailer
  a.crc = static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(metin.data()), static_cast<uInt>(metin.size())));
  a.boy = metin.size();
  return a;
}

// One entry of a hand-made archive. Its headers say what `beyan_boy`/`beyan_crc` say (the
// stream's own values when absent); `ortak` makes its central record point at the local
// header and data of an earlier entry instead of having its own.
struct HamGirdi {
  std::string ad;
  Akis akis;
  std::optional<std::uint64_t> beyan_boy = std::nullopt;
  std::optional<std::uint32_t> beyan_crc = std::nullopt;
  std::optional<std::size_t> ortak = std::nullopt;
  std::string ek = {};  // the central record's extra fields, as they are
};

struct HamZipAyari {
  bool zip64 = false;     // a zip64 end record and locator before the classic end record
  std::string sondaki = {};  // bytes after the end record (the comment length stays 0)
};

// Info-ZIP's UTF-8 name field (0x7075) that replaces `baslik_adi` with `ad` for readers that
// check its checksum against the header's name.
inline std::string utf8_ad_alani(const std::string& baslik_adi, const std::string& ad) {
  const auto crc = crc32(0, reinterpret_cast<const Bytef*>(baslik_adi.data()), static_cast<uInt>(baslik_adi.size()));
  std::string alan = {'\x75', '\x70', static_cast<char>((ad.size() + 5) & 0xFF), static_cast<char>((ad.size() + 5) >> 8), 1};
  for (int i = 0; i < 4; ++i) alan.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
  return alan + ad;
}

// Deflated entries, local headers, central directory and end records, written byte by byte.
inline Baytlar ham_zip(const std::vector<HamGirdi>& girdiler, const HamZipAyari& ayar = {}) {
  Baytlar b;
  auto yaz = [&](std::uint64_t deger, int boy) {
    for (int i = 0; i < boy; ++i) b.push_back(static_cast<std::uint8_t>(deger >> (8 * i)));
  };
  auto ad_yaz = [&](const std::string& ad) { b.insert(b.end(), ad.begin(), ad.end()); };
  std::vector<std::uint64_t> konumlar;
  for (const auto& g : girdiler) {
    if (g.ortak) {
      konumlar.push_back(konumlar.at(*g.ortak));
      continue;
    }
    konumlar.push_back(b.size());
    yaz(0x04034b50, 4);
    yaz(20, 2), yaz(0, 2), yaz(8, 2), yaz(0, 2), yaz(0, 2);
    yaz(g.beyan_crc.value_or(g.akis.crc), 4);
    yaz(g.akis.sikistirilmis.size(), 4);
    yaz(g.beyan_boy.value_or(g.akis.boy), 4);
    yaz(g.ad.size(), 2), yaz(0, 2);
    ad_yaz(g.ad);
    b.insert(b.end(), g.akis.sikistirilmis.begin(), g.akis.sikistirilmis.end());
  }
  const std::uint64_t merkez = b.size();
  for (std::size_t i = 0; i < girdiler.size(); ++i) {
    const HamGirdi& g = girdiler[i];
    const HamGirdi& veri = g.ortak ? girdiler.at(*g.ortak) : g;
    yaz(0x02014b50, 4);
    yaz(20, 2), yaz(20, 2), yaz(0, 2), yaz(8, 2), yaz(0, 2), yaz(0, 2);
    yaz(veri.beyan_crc.value_or(veri.akis.crc), 4);
    yaz(veri.akis.sikistirilmis.size(), 4);
    yaz(g.beyan_boy.value_or(veri.beyan_boy.value_or(veri.akis.boy)), 4);
    yaz(g.ad.size(), 2), yaz(g.ek.size(), 2), yaz(0, 2), yaz(0, 2), yaz(0, 2), yaz(0, 4);
    yaz(konumlar[i], 4);
    ad_yaz(g.ad);
    ad_yaz(g.ek);
  }
  const std::uint64_t merkez_boy = b.size() - merkez;
  const std::uint64_t adet = girdiler.size();
  if (ayar.zip64) {
    const std::uint64_t kayit64 = b.size();
    yaz(0x06064b50, 4), yaz(44, 8), yaz(45, 2), yaz(45, 2), yaz(0, 4), yaz(0, 4);
    yaz(adet, 8), yaz(adet, 8), yaz(merkez_boy, 8), yaz(merkez, 8);
    yaz(0x07064b50, 4), yaz(0, 4), yaz(kayit64, 8), yaz(1, 4);
  }
  yaz(0x06054b50, 4), yaz(0, 2), yaz(0, 2);
  yaz(ayar.zip64 ? 0xFFFF : adet, 2), yaz(ayar.zip64 ? 0xFFFF : adet, 2);
  yaz(ayar.zip64 ? 0xFFFFFFFF : merkez_boy, 4), yaz(ayar.zip64 ? 0xFFFFFFFF : merkez, 4);
  yaz(0, 2);
  b.insert(b.end(), ayar.sondaki.begin(), ayar.sondaki.end());
  return b;
}

}  // namespace lk::test
