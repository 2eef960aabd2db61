// Packs a plugin's source folder into a .ccx (a ZIP archive) that comes out byte for byte the
// same on every build: entries sorted by their path, no folder entries, one fixed time stamp,
// fixed attributes, fixed compression. Only what the files hold reaches the archive.
//
//   ccx_paketle <source folder> <output .ccx>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// 1980-01-01 00:00:00, the earliest time a ZIP entry can carry, in MS-DOS form; set as raw
// DOS fields so that the build machine's time zone plays no part.
constexpr zip_uint16_t DOS_SAATI = 0;
constexpr zip_uint16_t DOS_TARIHI = (0 << 9) | (1 << 5) | 1;
constexpr zip_uint32_t DOSYA_IZINLERI = 0100644u << 16;  // regular file, rw-r--r--

struct Girdi {
  std::string ad;  // "/"-separated path inside the archive
  std::string icerik;
};

bool oku(const fs::path& p, std::string& icerik) {
  std::ifstream f(p, std::ios::binary);
  if (!f) return false;
  icerik.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return !f.bad();
}

int hata(const std::string& metin) {
  std::fprintf(stderr, "ccx_paketle: %s\n", metin.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return hata("usage: ccx_paketle <source folder> <output .ccx>");
  const fs::path kaynak = argv[1];
  const fs::path cikti = argv[2];

  std::vector<Girdi> girdiler;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(kaynak, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    const std::string ad = fs::relative(it->path(), kaynak).generic_string();
    // Editor leftovers never belong in the package.
    if (ad.ends_with('~') || ad.ends_with(".swp") || ad.find("/.") != std::string::npos || ad.starts_with('.')) continue;
    Girdi g{ad, {}};
    if (!oku(it->path(), g.icerik)) return hata("cannot read " + it->path().string());
    girdiler.push_back(std::move(g));
  }
  if (ec) return hata("cannot list " + kaynak.string() + ": " + ec.message());
  if (girdiler.empty()) return hata("no files in " + kaynak.string());
  // Byte order of the UTF-8 paths, independent of the order the folder listing returns.
  std::sort(girdiler.begin(), girdiler.end(), [](const Girdi& a, const Girdi& b) { return a.ad < b.ad; });

  fs::create_directories(cikti.parent_path(), ec);
  int kod = 0;
  zip_t* z = zip_open(cikti.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &kod);
  if (z == nullptr) return hata("cannot create " + cikti.string());
  for (const Girdi& g : girdiler) {
    zip_source_t* s = zip_source_buffer(z, g.icerik.data(), g.icerik.size(), 0);
    const zip_int64_t i = s ? zip_file_add(z, g.ad.c_str(), s, ZIP_FL_ENC_UTF_8) : -1;
    if (i < 0) {
      if (s) zip_source_free(s);
      std::string metin = zip_strerror(z);
      zip_discard(z);
      return hata("cannot add " + g.ad + ": " + metin);
    }
    const auto n = static_cast<zip_uint64_t>(i);
    if (zip_set_file_compression(z, n, ZIP_CM_DEFLATE, 9) < 0 || zip_file_set_dostime(z, n, DOS_SAATI, DOS_TARIHI, 0) < 0 ||
        zip_file_set_external_attributes(z, n, 0, ZIP_OPSYS_UNIX, DOSYA_IZINLERI) < 0) {
      std::string metin = zip_strerror(z);
      zip_discard(z);
      return hata("cannot set the attributes of " + g.ad + ": " + metin);
    }
  }
  if (zip_close(z) < 0) {
    std::string metin = zip_strerror(z);
    zip_discard(z);
    return hata("cannot write " + cikti.string() + ": " + metin);
  }
  return 0;
}
