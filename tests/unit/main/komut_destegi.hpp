#pragma once
// What the command tests share: a responder that records its answers, a call record with the
// managed state, and a fixture with a temporary HOME, the stand-ins first on PATH and settings
// that keep every fixed place inside the test's folder.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "cerceve/uygulama.hpp"
#include "destek/gecici_klasor.hpp"
#include "destek/zip_yap.hpp"
#include "main/durum.hpp"
#include "main/komut_ayarlari.hpp"
#include "main/komut_isleme.hpp"
#include "unit/sistem/taklit.hpp"

namespace lk::test {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Records every answer, the thread it came on, and lets the test wait for the first one.
class TestCevabi {
 public:
  Cevap cevap() {
    return [d = d_](Sonuc<Json> s) {
      std::lock_guard k(d->kilit);
      d->yanitlar.push_back(std::move(s));
      d->ipler.push_back(std::this_thread::get_id());
      d->geldi.notify_all();
    };
  }
  // The first answer; fails the test (throws) when none comes within `sure`.
  Sonuc<Json> bekle(std::chrono::seconds sure = std::chrono::seconds(90)) const {
    std::unique_lock k(d_->kilit);
    if (!d_->geldi.wait_for(k, sure, [&] { return !d_->yanitlar.empty(); })) {
      throw std::runtime_error("the command did not answer");
    }
    return d_->yanitlar.front();
  }
  std::size_t sayi() const {
    std::lock_guard k(d_->kilit);
    return d_->yanitlar.size();
  }
  std::thread::id ip() const {
    std::lock_guard k(d_->kilit);
    return d_->ipler.front();
  }

 private:
  struct Ortak {
    mutable std::mutex kilit;
    std::condition_variable geldi;
    std::vector<Sonuc<Json>> yanitlar;
    std::vector<std::thread::id> ipler;
  };
  std::shared_ptr<Ortak> d_ = std::make_shared<Ortak>();
};

inline std::shared_ptr<cerceve::DurumDeposu> durum_deposu() {
  auto d = std::make_shared<cerceve::DurumDeposu>();
  d->ekle(std::make_shared<Hazir>());
  return d;
}

inline cerceve::KomutCagrisi cagri(std::string ad, nlohmann::json argumanlar = nlohmann::json::object(),
                                   std::shared_ptr<cerceve::DurumDeposu> durumlar = durum_deposu()) {
  return cerceve::KomutCagrisi{std::move(ad), std::move(argumanlar), cerceve::Yanitlayici{}, std::move(durumlar)};
}

// Waits for `kosul` (polling) up to `sure`; the result of the last look.
template <class F>
bool bekle_ki(F kosul, std::chrono::milliseconds sure) {
  const auto son = std::chrono::steady_clock::now() + sure;
  while (!kosul()) {
    if (std::chrono::steady_clock::now() >= son) return kosul();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

inline const std::string CALISTIRILABILIR_ADI = "lumikarta-sarnilova-kurulum";

class KomutTesti : public ::testing::Test {
 protected:
  void SetUp() override {
    // The bundle the installation copies: stands for the running application.
    dosya_yaz(kaynak / "Contents/MacOS" / CALISTIRILABILIR_ADI, "uygulama");
    dosya_yaz(kaynak / "Contents/Info.plist", "bilgi");
    fs::create_directories(ev);
  }
  void TearDown() override {
    for (pid_t p : photoshop_pidleri) photoshop_durdur(p);
  }

  KomutAyarlari ayarlar() const {
    KomutAyarlari a;
    a.uygulamalar = uygulamalar;
    a.lsregister = TAKLITLER / "lsregister";
    a.calistirilabilir = kaynak / "Contents/MacOS" / CALISTIRILABILIR_ADI;
    a.gomulu = gomulu;
    // A loopback port nobody listens on: the update service is never reached, so preparing
    // falls back to the built-in package at once.
    a.guncelleme.surum_adresi = "https://127.0.0.1:1/api/eklenti/surum";
    a.guncelleme.indirme_oneki = "https://127.0.0.1:1/landing-assets/indir/";
    a.site_adresi = "https://lumikarta.com/";
    a.argumanlar = std::vector<std::string>{"/Applications/LumiKarta Sarnilova.app/Contents/MacOS/x"};
    a.guncelle_kipi = &bayrak;
    return a;
  }

  // Calls a command and waits for its answer.
  Sonuc<Json> komut(const std::string& ad, const KomutAyarlari& a, nlohmann::json args = nlohmann::json::object()) {
    TestCevabi c;
    auto k = cagri(ad, std::move(args), durumlar);
    EXPECT_TRUE(komut_isle(k, c.cevap(), a)) << ad;
    return c.bekle();
  }
  Sonuc<Json> komut(const std::string& ad) { return komut(ad, ayarlar()); }

  Hazir& hazir() const { return durumlar->al<Hazir>(); }

  // A running stand-in Photoshop in the Applications folder of the test; its bundle path.
  std::string photoshop_baslat(const std::string& ad = "Adobe Photoshop 2025") {
    const auto r = calistir_cikti({TAKLITLER / "photoshop-taklidi", "--baslat", uygulamalar.string(), ad});
    std::istringstream akis(r);
    std::string yol, pid;
    std::getline(akis, yol);
    std::getline(akis, pid);
    photoshop_pidleri.push_back(std::stoi(pid));
    return yol;
  }
  static void photoshop_durdur(pid_t pid) {
    ::kill(pid, SIGKILL);
    bekle_ki([&] { return ::kill(pid, 0) != 0; }, std::chrono::seconds(10));
  }
  static std::string calistir_cikti(const std::vector<std::string>& argv) {
    std::string komut;
    for (const auto& a : argv) komut += "'" + a + "' ";
    FILE* f = ::popen(komut.c_str(), "r");
    if (f == nullptr) throw std::runtime_error("popen");
    std::string cikti;
    char tampon[512];
    while (std::fgets(tampon, sizeof tampon, f) != nullptr) cikti += tampon;
    ::pclose(f);
    return cikti;
  }

  std::vector<std::string> cagrilar() const { return kayit_satirlari(kayit); }

  GeciciKlasor g;
  fs::path ev = g / "ev";
  fs::path uygulamalar = g / "Applications";  // not created: the copy goes to HOME's
  fs::path kaynak = g / "indirilen/LumiKarta Sarnilova.app";
  fs::path kayit = g / "kayit";
  fs::path uxp = ev / "Library/Application Support/Adobe/UXP";
  fs::path harici = uxp / "Plugins/External";
  fs::path ps_json = uxp / "PluginsInfo/v1/PS.json";
  fs::path kurulu_kopya = ev / "Applications/LumiKarta Sarnilova.app";
  fs::path gorev = ev / "Library/LaunchAgents/com.lumikarta.sarnilova.guncelle.plist";
  Baytlar gomulu = paket_yap(manifest_metni("1.0.0"), {{"index.html", "gömülü"}});
  std::atomic<bool> bayrak{false};
  std::shared_ptr<cerceve::DurumDeposu> durumlar = durum_deposu();
  std::vector<pid_t> photoshop_pidleri;

  OrtamDegiskeni home{"HOME", ev.string()};
  OrtamDegiskeni path{"PATH", on_yol(TAKLITLER)};
  OrtamDegiskeni taklit_kok{"LK_TAKLIT_KOK", g.yol().string()};
  OrtamDegiskeni kayit_yeri{"LK_TAKLIT_KAYIT", kayit.string()};
  OrtamDegiskeni kimlik{"LK_TAKLIT_ID", "501"};
};

}  // namespace lk::test
