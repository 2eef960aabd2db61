// Installing a package and rewriting PS.json, on the sizes the installer meets: a 30 MiB
// download made of many small files or of one large file, and a registry with 1,000 other
// plugins.
//
//   bench_cekirdek [benchmark flags]        the benchmarks
//   bench_cekirdek --arsivleri-yaz <dir>    writes the two 30 MiB packages as .ccx files
//   bench_cekirdek --kur <ccx> <uxp dir>    installs one package once (for /usr/bin/time)
// bench/cekirdek_karsilastir.sh compares the single installs with `unzip -qo`.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "cekirdek/kurulum.hpp"
#include "cekirdek/uxp.hpp"
#include "destek/zip_yap.hpp"
#include "ortak/dosya.hpp"

namespace {

namespace fs = std::filesystem;
constexpr std::size_t MIB = 1024 * 1024;

// Incompressible bytes, like the images that make up most of a real plugin.
std::string rastgele(std::mt19937_64& uretec, std::size_t boy) {
  std::string s(boy, '\0');
  for (std::size_t i = 0; i < boy; i += 8) {
    const std::uint64_t r = uretec();
    std::memcpy(s.data() + i, &r, std::min<std::size_t>(8, boy - i));
  }
  return s;
}

lk::Baytlar kucuk_dosyali_paket() {
  std::mt19937_64 uretec(1);
  std::vector<lk::test::ZipGirdisi> girdiler;
  constexpr std::size_t BOY = 10 * 1024;
  for (std::size_t i = 0; i < 30 * MIB / BOY; ++i) {
    girdiler.push_back({"varliklar/" + std::to_string(i % 30) + "/dosya-" + std::to_string(i) + ".bin",
                        rastgele(uretec, BOY)});
  }
  return lk::test::paket_yap(lk::test::manifest_metni("1.0.0"), std::move(girdiler));
}

lk::Baytlar buyuk_dosyali_paket() {
  std::mt19937_64 uretec(2);
  return lk::test::paket_yap(lk::test::manifest_metni("1.0.0"), {{"model.bin", rastgele(uretec, 30 * MIB)}});
}

class GeciciKlasor {
 public:
  GeciciKlasor() {
    std::string sablon = (fs::temp_directory_path() / "lk-bench-XXXXXX").string();
    if (::mkdtemp(sablon.data()) == nullptr) std::abort();
    yol_ = sablon;
  }
  ~GeciciKlasor() { fs::remove_all(yol_); }
  const fs::path& yol() const { return yol_; }

 private:
  fs::path yol_;
};

void kur_olc(benchmark::State& state, const lk::Baytlar& paket) {
  GeciciKlasor g;
  const lk::UxpKlasoru uxp{g.yol() / "UXP", false};
  for (auto _ : state) {
    // A first install each time: removing the previous copy is not what is measured.
    state.PauseTiming();
    fs::remove_all(lk::harici_klasoru(uxp));
    state.ResumeTiming();
    auto s = lk::eklentiyi_kur(uxp, paket);
    if (!s) state.SkipWithError(s.error().c_str());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * paket.size()));
  state.counters["paket_MiB"] = static_cast<double>(paket.size()) / MIB;
}

void BM_eklentiyi_kur_kucuk_dosyalar(benchmark::State& state) {
  static const lk::Baytlar paket = kucuk_dosyali_paket();
  kur_olc(state, paket);
}
BENCHMARK(BM_eklentiyi_kur_kucuk_dosyalar)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_eklentiyi_kur_tek_buyuk_dosya(benchmark::State& state) {
  static const lk::Baytlar paket = buyuk_dosyali_paket();
  kur_olc(state, paket);
}
BENCHMARK(BM_eklentiyi_kur_tek_buyuk_dosya)->Unit(benchmark::kMillisecond)->UseRealTime();

// Registering the plugin in a PS.json that lists `n` other plugins; the document is read,
// rewritten, flushed to the disk, read back and checked every time.
void BM_ps_json_guncelle(benchmark::State& state) {
  GeciciKlasor g;
  const lk::UxpKlasoru uxp{g.yol() / "UXP", false};
  nlohmann::json liste = nlohmann::json::array();
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    const std::string kimlik = "com.satici" + std::to_string(i) + ".eklenti";
    liste.push_back({{"hostMinVersion", "23.0.0"},
                     {"name", "Eklenti " + std::to_string(i)},
                     {"path", "$localPlugins/External/" + kimlik + "_1.0.0"},
                     {"pluginId", kimlik},
                     {"status", "enabled"},
                     {"type", "uxp"},
                     {"versionString", "1.0.0"}});
  }
  const fs::path ps = lk::ps_json_yolu(uxp);
  fs::create_directories(ps.parent_path());
  if (!lk::dosya_yaz(ps, lk::ps_json_metni(nlohmann::json{{"plugins", liste}}))) std::abort();
  int n = 0;
  for (auto _ : state) {
    auto s = lk::ps_json_guncelle(uxp, (n++ % 2) ? "1.0.1" : "1.0.0");
    if (!s) state.SkipWithError(s.error().c_str());
  }
  state.counters["PS.json_KiB"] = static_cast<double>(fs::file_size(ps)) / 1024;
}
BENCHMARK(BM_ps_json_guncelle)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

int arsivleri_yaz(const fs::path& klasor) {
  fs::create_directories(klasor);
  const std::pair<const char*, lk::Baytlar> paketler[] = {{"kucuk-dosyalar.ccx", kucuk_dosyali_paket()},
                                                          {"tek-buyuk-dosya.ccx", buyuk_dosyali_paket()}};
  for (const auto& [ad, bayt] : paketler) {
    if (!lk::dosya_yaz(klasor / ad, {reinterpret_cast<const char*>(bayt.data()), bayt.size()})) return 1;
  }
  return 0;
}

int bir_kez_kur(const fs::path& ccx, const fs::path& uxp_yolu) {
  // The installer gets its package as bytes already in memory; mapping the file hands them
  // over the same way without timing a copy into fresh memory.
  const int fd = ::open(ccx.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_size == 0) {
    std::perror(ccx.c_str());
    return 1;
  }
  const auto boy = static_cast<std::size_t>(st.st_size);
  void* harita = ::mmap(nullptr, boy, PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  if (harita == MAP_FAILED) {
    std::perror("mmap");
    return 1;
  }
  const lk::BaytGorunumu paket(static_cast<const std::uint8_t*>(harita), boy);
  auto s = lk::eklentiyi_kur(lk::UxpKlasoru{uxp_yolu, false}, paket);
  ::munmap(harita, boy);
  if (!s) {
    std::fprintf(stderr, "%s\n", s.error().c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--arsivleri-yaz") == 0) return arsivleri_yaz(argv[2]);
  if (argc == 4 && std::strcmp(argv[1], "--kur") == 0) return bir_kez_kur(argv[2], argv[3]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
