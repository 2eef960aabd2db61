// The login agent's run beside another installer that changes the plugin: it never waits for
// it, never undoes its work, and skips the round instead.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>

#include <future>
#include <optional>

#include "uc_uca.hpp"

namespace lk::test {
namespace {

using namespace std::chrono_literals;

// What another installer process holds while it changes the plugin: an advisory lock on the
// UXP folder itself.
class UxpKilidi {
 public:
  explicit UxpKilidi(const fs::path& klasor) : fd_(::open(klasor.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ < 0 || ::flock(fd_, LOCK_EX) != 0) throw std::runtime_error("the UXP folder could not be locked");
  }
  ~UxpKilidi() { ::close(fd_); }
  UxpKilidi(const UxpKilidi&) = delete;
  UxpKilidi& operator=(const UxpKilidi&) = delete;

 private:
  int fd_;
};

template <class F>
bool bekle_ki(F kosul, std::chrono::milliseconds sure) {
  const auto son = std::chrono::steady_clock::now() + sure;
  while (!kosul()) {
    if (std::chrono::steady_clock::now() >= son) return kosul();
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

TEST_F(UcUca, SessizBaskaKurulumSurerkenTuruAtlar) {
  onceden_kur("0.9.0");
  surum_yayinla("0.10.0", eklenti_paketi("0.10.0"));
  const auto once = agac(ev());
  {
    const UxpKilidi kilit(uxp().yol);
    // It does not wait for the lock: were it to, this run would never end while it is held.
    const Cikis c = calistir({"--sessiz"});
    EXPECT_TRUE(sessiz_bitti(c));
    EXPECT_EQ(baglanti_sayisi(), 0u);
    EXPECT_EQ(agac(ev()), once);
  }
  // The agent's next start finds the way free.
  const Cikis c = calistir({"--sessiz"});
  EXPECT_TRUE(sessiz_bitti(c));
  EXPECT_EQ(kurulu_surum(uxp()), "0.10.0");
}

// Another installer changes the plugin while the silent run downloads.
struct IndirmeSirasinda {
  const char* ad;
  // Done under the lock while the package is being asked for.
  std::function<void(UcUca&)> degistir;
  bool kilit_tutulur;  // the lock is still held when the download ends
  std::optional<std::string> sonra_kurulu;
};
void PrintTo(const IndirmeSirasinda& d, std::ostream* o) { *o << d.ad; }

class SessizIndirmeSirasindaDegisiklik : public UcUca, public ::testing::WithParamInterface<IndirmeSirasinda> {};

TEST_P(SessizIndirmeSirasindaDegisiklik, SimdikiKuruluSurumKarar) {
  onceden_kur("0.9.0");
  const fs::path devam = kok() / "devam";
  const std::string paket_yolu =
      surum_yayinla("0.10.0", eklenti_paketi("0.10.0"), {{"bekle_dosya", devam.string()}});

  auto calisma = std::async(std::launch::async, [&] { return calistir({"--sessiz"}); });
  const bool istendi = bekle_ki([&] { return istenenler().size() == 2; }, 60s);
  {
    std::optional<UxpKilidi> kilit(std::in_place, uxp().yol);
    if (istendi) GetParam().degistir(*this);
    if (!GetParam().kilit_tutulur) kilit.reset();
    dosya_yaz(devam, "");
    const Cikis c = calisma.get();
    EXPECT_TRUE(sessiz_bitti(c));
  }
  ASSERT_TRUE(istendi) << "the package was never asked for";
  EXPECT_THAT(istenenler(), ::testing::ElementsAre(std::string(SURUM_YOLU), paket_yolu));
  EXPECT_EQ(kurulu_surum(uxp()), GetParam().sonra_kurulu);
  EXPECT_EQ(surum_klasorleri(uxp()).size(), GetParam().sonra_kurulu ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    UcUca, SessizIndirmeSirasindaDegisiklik,
    ::testing::Values(
        // The user uninstalled: the agent must not bring the plugin back.
        IndirmeSirasinda{"Kaldirildi",
                         [](UcUca& f) {
                           ASSERT_TRUE(ps_json_guncelle(f.uxp(), std::nullopt).has_value());
                           for (const auto& k : surum_klasorleri(f.uxp())) fs::remove_all(k);
                         },
                         false, std::nullopt},
        // The window installed a newer version than the server's: no step back.
        IndirmeSirasinda{"DahaYenisiKuruldu", [](UcUca& f) { f.onceden_kur("0.11.0"); }, false, "0.11.0"},
        // The other change still runs when the download ends: this round is skipped.
        IndirmeSirasinda{"KilitHalaTutuluyor", [](UcUca&) {}, true, "0.9.0"},
        // Nothing changed: the update goes on.
        IndirmeSirasinda{"DegisiklikYok", [](UcUca&) {}, false, "0.10.0"}),
    ParametreAdi());

}  // namespace
}  // namespace lk::test
