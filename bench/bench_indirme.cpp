// Downloading a 30 MiB package over loopback TLS: our client (bare transfer, and the whole
// paket_indir with its digest and manifest checks) next to the curl command on the same
// server, with the peak memory of each.
//   build/bench/bench_indirme --benchmark_counters_tabular=true
// Needs python3, openssl, zip and curl (setup.sh installs them).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

// The server script sits beside this file's repository; the default argument below is
// expanded inside the header, so the path is fixed here.
static const std::filesystem::path BETIK =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "tests" / "destek" / "https_sunucu.py";
#define LK_HTTPS_SUNUCU_BETIGI BETIK
#define LK_PYTHON "python3"
#include "../tests/destek/https_sunucu.hpp"
#include "paket/guncelleme.hpp"
#include "paket/ozet.hpp"

namespace {

using lk::test::HttpsSunucu;

// The exit status of a program run with an argument list.
int calistir(const std::vector<std::string>& argumanlar) {
  std::vector<char*> argv;
  for (const auto& a : argumanlar) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int durum = 0;
  ::waitpid(pid, &durum, 0);
  return WIFEXITED(durum) ? WEXITSTATUS(durum) : -1;
}

double tepe_mib() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return static_cast<double>(r.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// A temporary folder with the certificates, a 30 MiB package and the running server. The
// package is made by the zip command so that this process never holds it before measuring.
struct Ortam {
  std::filesystem::path klasor;
  std::unique_ptr<HttpsSunucu> sunucu;
  std::string adres;
  std::string surum = "9.9.9";
  std::string sha256;
  double tepe_once = 0;

  Ortam() {
    std::string sablon = (std::filesystem::temp_directory_path() / "lk-bench-XXXXXX").string();
    if (!mkdtemp(sablon.data())) throw std::runtime_error("mkdtemp");
    klasor = sablon;
    const auto icerik = klasor / "icerik";
    std::filesystem::create_directories(icerik);
    std::ofstream(icerik / "manifest.json")
        << R"({"id":"com.lumikarta.sarnilova","version":")" << surum << R"(","host":{"app":"PS"}})";
    {
      std::ofstream dolgu(icerik / "dolgu.bin", std::ios::binary);
      std::mt19937_64 uretec(42);
      std::vector<std::uint64_t> parca(8192);
      const std::size_t hedef = lk::PAKET_SINIRI - 4096;  // room for the archive's own records
      for (std::size_t yazilan = 0; yazilan < hedef; yazilan += parca.size() * 8) {
        for (auto& p : parca) p = uretec();
        dolgu.write(reinterpret_cast<const char*>(parca.data()),
                    static_cast<std::streamsize>(std::min(parca.size() * 8, hedef - yazilan)));
      }
    }
    const auto paket = klasor / "paket.ccx";
    if (calistir({"sh", "-c", "cd '" + icerik.string() + "' && zip -q -0 '" + paket.string() +
                                  "' manifest.json dolgu.bin"}) != 0) {
      throw std::runtime_error("zip failed");
    }
    sunucu = std::make_unique<HttpsSunucu>(klasor / "sertifikalar", klasor);
    sunucu->yol("/landing-assets/indir/paket.ccx", {{"govde_dosyasi", paket.string()}});
    adres = sunucu->adres("/landing-assets/indir/paket.ccx");
    // The digest the server would name, computed by another program for the same reason.
    const auto ozet_dosyasi = klasor / "ozet";
    calistir({"sh", "-c", "sha256sum '" + paket.string() + "' | cut -c1-64 > '" + ozet_dosyasi.string() + "'"});
    std::ifstream(ozet_dosyasi) >> sha256;
    tepe_once = tepe_mib();
  }
  ~Ortam() {
    sunucu.reset();
    std::error_code ec;
    std::filesystem::remove_all(klasor, ec);
  }
  lk::GuncellemeAyarlari ayarlar() {
    kok = sunucu->kok_pem();
    oneki = sunucu->adres("/landing-assets/indir/");
    lk::GuncellemeAyarlari a;
    a.indirme_oneki = oneki;
    a.istemci.kok_sertifikalar = kok;
    return a;
  }
  std::string kok, oneki;
};

Ortam& ortam() {
  static Ortam o;
  return o;
}

// Runs `indir` (which returns the bytes or an error text) once per iteration.
template <class Indir>
void indirmeyi_olc(benchmark::State& state, Indir indir) {
  std::size_t boy = 0;
  for (auto _ : state) {
    auto veri = indir();
    if (!veri) {
      state.SkipWithError(veri.error().c_str());
      return;
    }
    boy = veri->size();
    benchmark::DoNotOptimize(veri->data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * boy));
  state.counters["tepe_MiB"] = tepe_mib();
  state.counters["tepe_artisi_MiB"] = tepe_mib() - ortam().tepe_once;
}

void BM_istemci_ham_aktarim(benchmark::State& state) {
  auto& o = ortam();
  const auto a = o.ayarlar();
  indirmeyi_olc(state, [&]() -> lk::Sonuc<lk::Baytlar> {
    auto veri = lk::istemci_olustur(a.istemci).getir(o.adres, lk::PAKET_SINIRI + 1);
    if (!veri) return lk::hata(veri.error().neden);
    return std::move(*veri);
  });
}

void BM_paket_indir_tum_denetimler(benchmark::State& state) {
  auto& o = ortam();
  const auto a = o.ayarlar();
  const lk::SunucuSurumu s{.surum = o.surum, .adres = o.adres, .sha256 = o.sha256};
  indirmeyi_olc(state, [&] { return lk::paket_indir(s, a); });
}

// A small request: what building the client and loading the trusted roots cost per request,
// with the test authority alone and with the whole built-in list in front of it.
void kucuk_istek(benchmark::State& state, bool gomulu_kokler) {
  auto& o = ortam();
  o.sunucu->yol("/kucuk", {{"govde", R"({"surum":"1","ccx":"c"})"}});
  const std::string adres = o.sunucu->adres("/kucuk");
  auto a = o.ayarlar();
  const std::string hepsi = std::string(lk::KOK_SERTIFIKALAR) + o.kok;
  if (gomulu_kokler) a.istemci.kok_sertifikalar = hepsi;
  for (auto _ : state) {
    auto veri = lk::istemci_olustur(a.istemci).getir(adres);
    if (!veri) {
      state.SkipWithError(veri.error().neden.c_str());
      return;
    }
  }
}
void BM_kucuk_istek_test_koku(benchmark::State& state) { kucuk_istek(state, false); }
void BM_kucuk_istek_gomulu_koklerle(benchmark::State& state) { kucuk_istek(state, true); }

void BM_curl_komutu(benchmark::State& state) {
  auto& o = ortam();
  const std::string kok = (o.klasor / "sertifikalar" / "kok.pem").string();
  const std::string olcum = (o.klasor / "curl-tepe").string();
  const std::string sure = (o.klasor / "curl-sure").string();
  long tepe_kb = 0;
  double kendi_suresi = 0;
  for (auto _ : state) {
    // /usr/bin/time reports curl's own peak: a child started straight from this process
    // would inherit this process's high-water mark in its resource use. curl also reports
    // its own transfer time, without the start of the program.
    if (calistir({"/usr/bin/time", "-f", "%M", "-o", olcum, "sh", "-c",
                  "exec curl -sS --fail --cacert \"$1\" -o /dev/null -w '%{time_total}' \"$2\" > \"$3\"", "sh", kok,
                  o.adres, sure}) != 0) {
      state.SkipWithError("curl failed");
      return;
    }
    long kb = 0;
    std::ifstream(olcum) >> kb;
    tepe_kb = std::max(tepe_kb, kb);
    double saniye = 0;
    std::ifstream(sure) >> saniye;
    kendi_suresi += saniye;
  }
  state.counters["curl_kendi_suresi_ms"] = 1000.0 * kendi_suresi / static_cast<double>(state.iterations());
  state.SetBytesProcessed(
      static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(o.klasor / "paket.ccx")));
  state.counters["tepe_MiB"] = static_cast<double>(tepe_kb) / 1024.0;
}

// Wall-clock time: the server and curl run in other processes. Memory first: the high-water mark of this process only grows.
BENCHMARK(BM_istemci_ham_aktarim)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_paket_indir_tum_denetimler)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_curl_komutu)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_kucuk_istek_test_koku)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_kucuk_istek_gomulu_koklerle)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
