#pragma once
// The fixture of the tests that run the real executable. Each case gets:
//  - a temporary folder holding a copy of the application bundle, the HOME the program sees,
//    the record of the stand-in programs' calls and the server's scenario;
//  - the loopback HTTPS server on the port the executable was built for, trusted through the
//    test certificate authority built into it;
//  - an environment of its own: that HOME, the stand-ins first on PATH, and nothing else
//    (no display, so a run that chooses the window ends at the window's start).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "cekirdek/kurulum.hpp"
#include "cekirdek/uxp.hpp"
#include "destek/gecici_klasor.hpp"
#include "destek/https_sunucu.hpp"
#include "destek/zip_yap.hpp"
#include "paket/ozet.hpp"
#include "sistem/calistirici.hpp"

#define TAKLIT_KLASORU LK_TAKLIT_KLASORU
#include "unit/sistem/taklit.hpp"

extern char** environ;

namespace lk::test {

namespace fs = std::filesystem;

inline constexpr std::string_view PROGRAM_ADI = "lumikarta-sarnilova-kurulum";
inline constexpr std::string_view SURUM_YOLU = "/api/eklenti/surum";
inline constexpr std::string_view INDIRME_YOLU = "/landing-assets/indir/";
// What the stand-in `open` starts when it is handed the test's bundle: a program that ends at
// once, so that a hand-over to the window does not start a second installer inside the test.
inline constexpr std::string_view ACILIS_TAKLIDI = "acilis-taklidi";

// How a run ended and what it wrote.
struct Cikis {
  bool normal = false;  // ended by exiting
  int durum = -1;       // exit status, or the signal that ended it
  std::string cikti;
  std::string hata;
};

inline std::ostream& operator<<(std::ostream& o, const Cikis& c) {
  return o << (c.normal ? "exit " : "signal ") << c.durum << ", stdout \"" << c.cikti << "\", stderr \""
           << c.hata << "\"";
}

// Starts `program` with exactly `argv` (argv[0] included) and `ortam`, standard input empty,
// and reads both output streams to their end (so children that inherited them, like `open`,
// have finished writing) before waiting for it. A run that takes longer than a minute is killed.
inline Cikis program_calistir(const fs::path& program, const std::vector<std::string>& argv,
                              const std::vector<std::string>& ortam) {
  int cikti[2], hata[2];
  if (::pipe2(cikti, O_CLOEXEC) != 0 || ::pipe2(hata, O_CLOEXEC) != 0) throw std::runtime_error("pipe2");
  posix_spawn_file_actions_t eylemler;
  posix_spawn_file_actions_init(&eylemler);
  posix_spawn_file_actions_addopen(&eylemler, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&eylemler, cikti[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&eylemler, hata[1], STDERR_FILENO);
  std::vector<char*> a, o;
  for (const auto& s : argv) a.push_back(const_cast<char*>(s.c_str()));
  a.push_back(nullptr);
  for (const auto& s : ortam) o.push_back(const_cast<char*>(s.c_str()));
  o.push_back(nullptr);
  pid_t pid = 0;
  const int e = ::posix_spawn(&pid, program.c_str(), &eylemler, nullptr, a.data(), o.data());
  posix_spawn_file_actions_destroy(&eylemler);
  ::close(cikti[1]);
  ::close(hata[1]);
  if (e != 0) {
    ::close(cikti[0]);
    ::close(hata[0]);
    throw std::runtime_error("the program could not be started: " + program.string());
  }

  Cikis c;
  std::string* hedefler[2] = {&c.cikti, &c.hata};
  pollfd p[2] = {{cikti[0], POLLIN, 0}, {hata[0], POLLIN, 0}};
  const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  int acik = 2;
  while (acik > 0) {
    const auto kalan = std::chrono::duration_cast<std::chrono::milliseconds>(son - std::chrono::steady_clock::now());
    if (kalan.count() <= 0) {
      ::kill(pid, SIGKILL);
      break;
    }
    if (::poll(p, 2, static_cast<int>(kalan.count())) < 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (p[i].fd < 0 || p[i].revents == 0) continue;
      char tampon[4096];
      const ssize_t n = ::read(p[i].fd, tampon, sizeof tampon);
      if (n > 0) {
        hedefler[i]->append(tampon, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        ::close(p[i].fd);
        p[i].fd = -1;
        --acik;
      }
    }
  }
  for (auto& k : p) {
    if (k.fd >= 0) ::close(k.fd);
  }
  int durum = 0;
  while (::waitpid(pid, &durum, 0) < 0 && errno == EINTR) {
  }
  c.normal = WIFEXITED(durum);
  c.durum = c.normal ? WEXITSTATUS(durum) : WTERMSIG(durum);
  return c;
}

// The processes whose executable lies below `kok` (a stand-in Photoshop of the test).
inline std::vector<pid_t> altinda_calisanlar(const fs::path& kok) {
  std::vector<pid_t> pidler;
  const std::string onek = kok.string() + "/";
  std::error_code ec;
  for (const auto& g : fs::directory_iterator("/proc", ec)) {
    const std::string ad = g.path().filename().string();
    if (ad.find_first_not_of("0123456789") != std::string::npos) continue;
    const auto exe = fs::read_symlink(g.path() / "exe", ec);
    if (!ec && exe.string().starts_with(onek)) pidler.push_back(std::stoi(ad));
  }
  return pidler;
}

// Ends them and waits until they are gone: a folder is removed only after its programs ended.
inline void altindakileri_durdur(const fs::path& kok) {
  for (int i = 0; i < 100; ++i) {
    const auto pidler = altinda_calisanlar(kok);
    if (pidler.empty()) return;
    for (pid_t p : pidler) ::kill(p, SIGKILL);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// A plugin package of `surum` with one page that names it.
inline Baytlar eklenti_paketi(const std::string& surum, const std::string& manifest_surumu = "") {
  return paket_yap(manifest_metni(manifest_surumu.empty() ? surum : manifest_surumu),
                   {{"index.html", "<p>" + surum + "</p>"}, {"simgeler/", ""}, {"simgeler/a.txt", surum}});
}

// Why the tests cannot run against this build, or nothing when they can.
inline std::optional<std::string> ayarsiz_derleme_nedeni() {
  const std::string port = LK_TEST_SUNUCU_PORTU;
  const std::string neden =
      "the executable was not built for the loopback test server; configure with the settings of "
      "tests/e2e/test-ayarlari.sh (test.sh does)";
  if (port.empty() || std::string_view(LK_TEST_KOK_KLASORU).empty()) return neden;
  for (std::string_view adres : {std::string_view(LK_SURUM_ADRESI), std::string_view(LK_SITE_ADRESI)}) {
    if (!adres.starts_with("https://localhost:" + port + "/") && !adres.starts_with("https://127.0.0.1:" + port + "/")) {
      return neden;
    }
  }
  return std::nullopt;
}

class UcUca : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const auto neden = ayarsiz_derleme_nedeni()) GTEST_SKIP() << *neden;
    // With a writable Applications folder the program would install its copy there, outside
    // the test's own folder: refuse to run rather than touch the machine.
    ASSERT_FALSE(fs::exists(LK_UYGULAMALAR_KLASORU))
        << "the executable's Applications folder " << LK_UYGULAMALAR_KLASORU
        << " exists; build the tests with UYGULAMALAR_KLASORU naming a folder that does not";
    // A window start that fails aborts; no core files from the runs.
    const rlimit sifir{0, 0};
    ::setrlimit(RLIMIT_CORE, &sifir);

    kok_ = fs::canonical(gecici_.yol());  // the system reports the program's path resolved
    fs::create_directories(ev());
    paketi_kur();
    fs::create_directories(kok_ / "sunucu");
    sunucu_.emplace(LK_TEST_KOK_KLASORU, kok_ / "sunucu", LK_HTTPS_SUNUCU_BETIGI, LK_PYTHON,
                    std::stoi(LK_TEST_SUNUCU_PORTU));
    ortam_ = {
        {"HOME", ev().string()},
        {"PATH", on_yol(TAKLITLER)},
        {"LK_TAKLIT_KOK", kok_.string()},
        {"LK_TAKLIT_KAYIT", kayit_yolu().string()},
        {"LK_TAKLIT_ID", "501"},
    };
  }

  void TearDown() override {
    if (!kok_.empty()) altindakileri_durdur(kok_);
    sunucu_.reset();
  }

  // The helpers are public so that the tables of cases can prepare a run.
 public:
  // --- places ---
  const fs::path& kok() const { return kok_; }
  fs::path ev() const { return kok_ / "ev"; }
  fs::path paket() const { return kok_ / "uygulama" / "LumiKarta Sarnilova.app"; }
  fs::path program() const { return paket() / "Contents" / "MacOS" / PROGRAM_ADI; }
  fs::path kayit_yolu() const { return kok_ / "cagrilar.txt"; }
  UxpKlasoru uxp() const { return {ev() / "Library" / "Application Support" / "Adobe" / "UXP", false}; }
  fs::path kurulu_kopya() const { return ev() / "Applications" / "LumiKarta Sarnilova.app"; }
  fs::path gorev_listesi() const { return ev() / "Library" / "LaunchAgents" / "com.lumikarta.sarnilova.guncelle.plist"; }

  // --- running the program ---
  // Runs the program from the bundle copy with `argumanlar`; argv[0] is its path unless given.
  Cikis calistir(const std::vector<std::string>& argumanlar, std::optional<std::string> argv0 = std::nullopt) {
    std::vector<std::string> argv = {argv0.value_or(program().string())};
    argv.insert(argv.end(), argumanlar.begin(), argumanlar.end());
    std::vector<std::string> ortam;
    for (const auto& [ad, deger] : ortam_) ortam.push_back(ad + "=" + deger);
    return program_calistir(program(), argv, ortam);
  }
  // The calls of the stand-ins, one "name<TAB>arg…" line each.
  std::vector<std::string> cagrilar() const { return kayit_satirlari(kayit_yolu()); }
  std::string open_cagrisi() const { return "open\t" + paket().string(); }

  // --- the server ---
  HttpsSunucu& sunucu() { return *sunucu_; }
  std::vector<std::string> istenenler() const { return sunucu_->istenen_yollar(); }
  std::size_t baglanti_sayisi() const {
    std::size_t n = 0;
    for (const auto& o : sunucu_->kayit()) n += o["olay"] == "baglanti";
    return n;
  }
  static std::string indirme_adresi(const std::string& ad) {
    return std::string(LK_SITE_ADRESI) + std::string(INDIRME_YOLU.substr(1)) + ad;
  }
  // The version endpoint answers `govde` (a JSON value, or text as it is).
  void surum_yaniti(const nlohmann::json& govde) {
    sunucu_->yol(std::string(SURUM_YOLU), {{"govde", govde.is_string() ? govde.get<std::string>() : govde.dump()}});
  }
  // Serves `veri` as the package `ad`; `ek` adds to (or replaces) the path's answer.
  void paket_koy(const std::string& ad, const Baytlar& veri, nlohmann::json ek = nlohmann::json::object()) {
    const fs::path dosya = kok_ / "sunucu" / ad;
    dosya_yaz(dosya, std::string(veri.begin(), veri.end()));
    nlohmann::json tarif = {{"govde_dosyasi", dosya.string()}};
    tarif.update(ek);
    sunucu_->yol(std::string(INDIRME_YOLU) + ad, tarif);
  }
  // A valid newer package: served, and named by the endpoint with its digest.
  std::string surum_yayinla(const std::string& surum, const Baytlar& veri,
                            nlohmann::json paket_eki = nlohmann::json::object()) {
    const std::string ad = "sarnilova-" + surum + ".ccx";
    paket_koy(ad, veri, std::move(paket_eki));
    surum_yaniti({{"surum", surum}, {"ccx", indirme_adresi(ad)}, {"ccxSha256", sha256_hex(veri)}});
    return std::string(INDIRME_YOLU) + ad;
  }

  // --- the state before a run ---
  // Installs `surum` the way the application does, so the program finds it installed.
  void onceden_kur(const std::string& surum) {
    const auto s = eklentiyi_kur(uxp(), eklenti_paketi(surum));
    ASSERT_TRUE(s.has_value()) << s.error();
  }
  // A stand-in Photoshop below the test's folder; started when asked. Returns its executable.
  fs::path photoshop(bool baslat) {
    std::vector<std::string> a;
    if (baslat) a.push_back("--baslat");
    a.push_back((kok_ / "Photoshop").string());
    const auto b = lk::calistir((TAKLITLER / "photoshop-taklidi").string(), a);
    if (!b || !b->basarili()) throw std::runtime_error("photoshop-taklidi failed");
    const fs::path bundle = b->cikti.substr(0, b->cikti.find('\n'));
    const fs::path exe = bundle / "Contents" / "MacOS" / "Adobe Photoshop 2025";
    if (baslat) {
      for (int i = 0; i < 100 && altinda_calisanlar(kok_ / "Photoshop").empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    }
    return exe;
  }
  bool photoshop_calisiyor() const { return !altinda_calisanlar(kok_ / "Photoshop").empty(); }

  std::map<std::string, std::string> ortam_;

 private:
  // The bundle as the build lays it out, with the executable itself (linked when the file
  // system allows, copied otherwise) and an Info.plist that sends `open` to ACILIS_TAKLIDI.
  void paketi_kur() {
    const fs::path macos = paket() / "Contents" / "MacOS";
    fs::create_directories(macos);
    fs::create_directories(paket() / "Contents" / "Resources");
    std::error_code ec;
    fs::create_hard_link(LK_PROGRAM, program(), ec);
    if (ec) fs::copy_file(LK_PROGRAM, program());
    fs::copy_file("/bin/true", macos / ACILIS_TAKLIDI);
    dosya_yaz(paket() / "Contents" / "Info.plist",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
              "<key>CFBundleExecutable</key><string>" +
                  std::string(ACILIS_TAKLIDI) + "</string>\n</dict></plist>\n");
  }

  GeciciKlasor gecici_;  // first member: removed last, after the server and the processes
  fs::path kok_;
  std::optional<HttpsSunucu> sunucu_;
};

// Names each case of a table by its `ad`.
struct ParametreAdi {
  template <class T>
  std::string operator()(const ::testing::TestParamInfo<T>& i) const {
    return i.param.ad;
  }
};

// Both silent runs end with status 0 and write nothing to either stream.
inline ::testing::AssertionResult sessiz_bitti(const Cikis& c) {
  if (c.normal && c.durum == 0 && c.cikti.empty() && c.hata.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the run did not end silently: " << c;
}

}  // namespace lk::test
