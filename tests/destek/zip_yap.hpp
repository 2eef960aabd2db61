#pragma once
// Builds ZIP fixtures in memory with libzip: hostile names, folders, broken bytes.
#include <zip.h>

#include <cstdint>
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

}  // namespace lk::test
