// An installation killed at a random moment: PS.json must name a whole version folder every
// time, the old one or the new one, and the next run must clear what the killed one left.
#include <gtest/gtest.h>

#include <random>

#include "uc_uca.hpp"

namespace lk::test {
namespace {

using Agac = std::map<std::string, std::string>;

// Enough files that unpacking, swapping and removing take a while; each names its package.
Baytlar buyuk_paket(const std::string& surum, const std::string& etiket) {
  std::vector<ZipGirdisi> girdiler;
  for (int i = 0; i < 400; ++i) {
    girdiler.push_back({"dosyalar/" + std::to_string(i % 20) + "/" + std::to_string(i) + ".txt",
                        surum + " " + etiket + " " + std::string(500, static_cast<char>('a' + i % 26))});
  }
  return paket_yap(manifest_metni(surum), girdiler);
}

class Kesinti : public UcUca {
 protected:
  // The exact folder that installing `paket` makes, taken from an installation elsewhere.
  Agac kurulmus_agac(const Baytlar& paket) {
    const UxpKlasoru ayri{kok() / ("ayri-" + std::to_string(sayac_++)), false};
    const auto v = eklentiyi_kur(ayri, paket);
    if (!v) throw std::runtime_error(v.error());
    auto a = agac(eklenti_klasoru(ayri, *v));
    fs::remove_all(ayri.yol);
    return a;
  }

  // PS.json names a version whose folder is exactly one of `butunler` of that version.
  ::testing::AssertionResult butun_surum_kayitli(const std::map<std::string, std::vector<Agac>>& butunler) {
    const auto v = kayitli_surum(uxp());
    if (!v) return ::testing::AssertionFailure() << "PS.json names no version";
    const auto a = agac(eklenti_klasoru(uxp(), *v));
    const auto bilinen = butunler.find(*v);
    if (bilinen != butunler.end()) {
      for (const Agac& b : bilinen->second) {
        if (a == b) return ::testing::AssertionSuccess();
      }
    }
    return ::testing::AssertionFailure() << "PS.json names " << *v << ", whose folder holds " << a.size()
                                         << " entries and is no whole installation of it";
  }

  // Nothing of an earlier run left: one version folder, no hidden staging or leftover folder,
  // no temporary file of a PS.json rewrite.
  ::testing::AssertionResult artik_yok() {
    std::vector<std::string> fazla;
    for (const auto& e : fs::directory_iterator(harici_klasoru(uxp()))) {
      if (e.path().filename().string().starts_with(".")) fazla.push_back(e.path().filename().string());
    }
    for (const auto& e : fs::directory_iterator(ps_json_yolu(uxp()).parent_path())) {
      const std::string ad = e.path().filename().string();
      if (ad != "PS.json" && ad != "PS.json.lumikarta-yedek") fazla.push_back(ad);
    }
    if (surum_klasorleri(uxp()).size() != 1) fazla.push_back("version folders: " + std::to_string(surum_klasorleri(uxp()).size()));
    if (fazla.empty()) return ::testing::AssertionSuccess();
    auto f = ::testing::AssertionFailure() << "left behind:";
    for (const auto& a : fazla) f << " " << a;
    return f;
  }

  // Starts the program with `argumanlar` and kills it after `gecikme`, or lets it end first.
  void oldurerek_calistir(const std::vector<std::string>& argumanlar, std::chrono::microseconds gecikme) {
    std::vector<std::string> argv = {program().string()};
    argv.insert(argv.end(), argumanlar.begin(), argumanlar.end());
    std::vector<std::string> ortam;
    for (const auto& [ad, deger] : ortam_) ortam.push_back(ad + "=" + deger);
    std::vector<char*> a, o;
    for (auto& s : argv) a.push_back(s.data());
    a.push_back(nullptr);
    for (auto& s : ortam) o.push_back(s.data());
    o.push_back(nullptr);
    posix_spawn_file_actions_t eylemler;
    posix_spawn_file_actions_init(&eylemler);
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
      posix_spawn_file_actions_addopen(&eylemler, fd, "/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
    }
    pid_t pid = 0;
    const int e = ::posix_spawn(&pid, program().c_str(), &eylemler, nullptr, a.data(), o.data());
    posix_spawn_file_actions_destroy(&eylemler);
    if (e != 0) throw std::runtime_error("the program could not be started");
    oldur(pid, gecikme);
  }

  static void oldur(pid_t pid, std::chrono::microseconds gecikme) {
    std::this_thread::sleep_for(gecikme);
    ::kill(pid, SIGKILL);
    int durum = 0;
    while (::waitpid(pid, &durum, 0) < 0 && errno == EINTR) {
    }
  }

  // Half the kills fall anywhere in a run of `tam`, the other half in its last `son_kisim`
  // and a little after, where the folders and PS.json change.
  std::chrono::microseconds gecikme_sec(int deneme, std::chrono::microseconds tam, std::chrono::microseconds son_kisim) {
    const long t = tam.count(), s = std::min(son_kisim.count(), t);
    const auto [alt, ust] = deneme % 2 == 0 ? std::pair(0L, t) : std::pair(t - s, t + s / 4);
    return std::chrono::microseconds(std::uniform_int_distribution<long>(alt, ust)(rastgele_));
  }

  static std::chrono::microseconds sure_olc(const std::function<void()>& is) {
    const auto bas = std::chrono::steady_clock::now();
    is();
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - bas);
  }

  // Whether trial `i` runs: at least EN_AZ, at most DENEME, and past EN_AZ only while the
  // test's time allows, so a loaded machine makes fewer trials rather than a timeout.
  bool deneme_var(int i) const {
    return i < DENEME && (i < EN_AZ || std::chrono::steady_clock::now() < son_);
  }

  static constexpr int DENEME = 30;
  static constexpr int EN_AZ = 10;
  std::mt19937 rastgele_{std::random_device{}()};
  int sayac_ = 0;
  std::chrono::steady_clock::time_point son_ = std::chrono::steady_clock::now() + std::chrono::seconds(50);
};

TEST_F(Kesinti, SessizGuncellemeHerAnOldurulebilir) {
  const Baytlar eski = buyuk_paket("0.9.0", "eski");
  const Baytlar yeni = buyuk_paket("0.10.0", "yeni");
  surum_yayinla("0.10.0", yeni);
  const std::map<std::string, std::vector<Agac>> butunler = {{"0.9.0", {kurulmus_agac(eski)}},
                                                             {"0.10.0", {kurulmus_agac(yeni)}}};
  auto eskiyi_kur = [&] {
    const auto s = eklentiyi_kur(uxp(), eski);
    ASSERT_TRUE(s.has_value()) << s.error();
  };

  // How long a whole run and its installation take here decides where the kills fall.
  const auto kurulum = sure_olc(eskiyi_kur);
  const auto tam = sure_olc([&] { ASSERT_TRUE(sessiz_bitti(calistir({"--sessiz"}))); });
  ASSERT_EQ(kurulu_surum(uxp()), "0.10.0");

  std::map<std::string, int> sonuclar;
  for (int i = 0; deneme_var(i); ++i) {
    SCOPED_TRACE("deneme " + std::to_string(i));
    eskiyi_kur();
    oldurerek_calistir({"--sessiz"}, gecikme_sec(i, tam, 4 * kurulum));
    ASSERT_TRUE(butun_surum_kayitli(butunler));
    ++sonuclar[*kayitli_surum(uxp())];

    // The next run, the agent's next start, finishes the job and leaves nothing behind.
    ASSERT_TRUE(sessiz_bitti(calistir({"--sessiz"})));
    ASSERT_TRUE(butun_surum_kayitli(butunler));
    EXPECT_EQ(kurulu_surum(uxp()), "0.10.0");
    ASSERT_TRUE(artik_yok());
  }
  RecordProperty("eski_kaldi", sonuclar["0.9.0"]);
  RecordProperty("yeni_kuruldu", sonuclar["0.10.0"]);
}

// A reinstall of the installed version replaces the very folder that PS.json names.
TEST_F(Kesinti, AyniSurumunYenidenKurulumuHerAnOldurulebilir) {
  // Package i of the same version, and the folder it installs, made when first needed.
  std::map<int, std::pair<Baytlar, Agac>> paketler;
  auto paket = [&](int i) -> const std::pair<Baytlar, Agac>& {
    auto it = paketler.find(i);
    if (it == paketler.end()) {
      Baytlar p = buyuk_paket("0.9.0", "tur " + std::to_string(i));
      Agac a = kurulmus_agac(p);
      it = paketler.emplace(i, std::pair(std::move(p), std::move(a))).first;
    }
    return it->second;
  };
  ASSERT_TRUE(eklentiyi_kur(uxp(), paket(0).first).has_value());
  const auto tam = sure_olc([&] { ASSERT_TRUE(eklentiyi_kur(uxp(), paket(1).first).has_value()); });

  for (int i = 1; deneme_var(i - 1); ++i) {
    SCOPED_TRACE("deneme " + std::to_string(i));
    const Baytlar& yeni = paket(i + 1).first;
    const auto gecikme = gecikme_sec(i, tam, tam / 2);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      (void)eklentiyi_kur(uxp(), yeni);
      ::_exit(0);
    }
    oldur(pid, gecikme);
    // The old folder or the new one, whole: never a mix, never missing.
    ASSERT_TRUE(butun_surum_kayitli({{"0.9.0", {paket(i).second, paket(i + 1).second}}}));

    // The next installation clears what is left and puts its own whole folder in place.
    ASSERT_TRUE(eklentiyi_kur(uxp(), yeni).has_value());
    ASSERT_TRUE(butun_surum_kayitli({{"0.9.0", {paket(i + 1).second}}}));
    ASSERT_TRUE(artik_yok());
    paketler.erase(i);
  }
}

}  // namespace
}  // namespace lk::test
