// The silent update against what an attacker or a broken machine hands it: an answer without
// end, a registry that is no file, a process with little memory, an environment that asks the
// TLS stack to log its secrets. Whatever happens, the run ends silently with status 0.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "uc_uca.hpp"

namespace lk::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(UcUca, SessizSonsuzSurumYanitindaIndirmez) {
  onceden_kur("0.9.0");
  sunucu().yol(std::string(SURUM_YOLU), {{"sonsuz", true}});
  const auto once = agac(ev());

  const Cikis c = calistir({"--sessiz"});

  EXPECT_TRUE(sessiz_bitti(c));
  EXPECT_THAT(istenenler(), ElementsAre(std::string(SURUM_YOLU)));
  EXPECT_EQ(agac(ev()), once);
}

// libcurl appends the TLS secrets to the file that SSLKEYLOGFILE names; the program reads no
// environment variable but HOME and PATH, so none appears.
TEST_F(UcUca, SessizTlsAnahtarlariniYazmaz) {
  const fs::path kayit = kok() / "tls-anahtarlari.txt";
  ortam_["SSLKEYLOGFILE"] = kayit.string();
  onceden_kur("0.9.0");
  surum_yayinla("0.10.0", eklenti_paketi("0.10.0"));

  const Cikis c = calistir({"--sessiz"});

  EXPECT_TRUE(sessiz_bitti(c));
  EXPECT_EQ(kurulu_surum(uxp()), "0.10.0") << "both requests went over TLS";
  EXPECT_FALSE(fs::exists(kayit));
}

// A registry that is a FIFO or a device: read at once as unreadable, never waited on or
// drained; the run ends before asking the server anything.
TEST_F(UcUca, SessizDosyaOlmayanPsJsonuBeklemez) {
  surum_yayinla("0.10.0", eklenti_paketi("0.10.0"));
  const fs::path ps = ps_json_yolu(uxp());
  for (const bool fifo : {true, false}) {
    fs::remove(ps);
    onceden_kur("0.9.0");
    fs::remove(ps);
    if (fifo) {
      ASSERT_EQ(::mkfifo(ps.c_str(), 0644), 0);
    } else {
      fs::create_symlink("/dev/zero", ps);
    }

    const Cikis c = calistir({"--sessiz"});

    EXPECT_TRUE(sessiz_bitti(c)) << (fifo ? "FIFO" : "/dev/zero");
    EXPECT_EQ(baglanti_sayisi(), 0u) << (fifo ? "FIFO" : "/dev/zero");
  }
}

// ---------------------------------------------------------------------------------------
// However little memory the run is given, it ends silently with status 0: a failed
// allocation ends the run like any other failure. The web view's libraries reserve a large
// heap before the program's own code starts, so the smallest limit that lets the program
// start at all is looked for first, and the runs are given a little more than that: from too
// little for the announced package to enough for it.

class SinirliBellek : public UcUca {
 protected:
  // The program under a data limit of `mib` MiB (prlimit --data), with its usual environment.
  Cikis sinirli(std::uint64_t mib, const std::vector<std::string>& argumanlar) {
    std::vector<std::string> argv = {PRLIMIT, "--data=" + std::to_string(mib << 20), program().string()};
    argv.insert(argv.end(), argumanlar.begin(), argumanlar.end());
    std::vector<std::string> ortam;
    for (const auto& [ad, deger] : ortam_) ortam.push_back(ad + "=" + deger);
    return program_calistir(PRLIMIT, argv, ortam);
  }

  // The smallest limit, in MiB, under which a silent run with nothing to do ends normally.
  std::optional<std::uint64_t> baslama_siniri() {
    const auto basliyor = [&](std::uint64_t mib) { return sessiz_bitti(sinirli(mib, {"--sessiz"})); };
    std::uint64_t alt = 1, ust = 4096;
    if (!basliyor(ust)) return std::nullopt;
    while (ust - alt > 1) {
      const std::uint64_t orta = alt + (ust - alt) / 2;
      (basliyor(orta) ? ust : alt) = orta;
    }
    return ust;
  }

  static constexpr const char* PRLIMIT = "/usr/bin/prlimit";
};

TEST_F(SinirliBellek, SessizHerSinirdaSessizBiter) {
  if (!fs::exists(PRLIMIT)) GTEST_SKIP() << "no prlimit";
  const auto baslangic = baslama_siniri();
  ASSERT_TRUE(baslangic.has_value()) << "the program does not even start under 4 GiB";

  onceden_kur("0.9.0");
  // A package near the size limit that announces its length: the client sets aside room for
  // it in one piece as soon as the headers are in.
  const Baytlar buyuk = paket_yap(manifest_metni("0.10.0"), {{"dolgu.bin", std::string(29u << 20, 'd'), false}});
  surum_yayinla("0.10.0", buyuk);

  for (const std::uint64_t ek : {4u, 12u, 24u, 40u, 64u}) {
    const Cikis c = sinirli(*baslangic + ek, {"--sessiz"});
    EXPECT_TRUE(sessiz_bitti(c)) << "limit " << *baslangic << " + " << ek << " MiB";
    const auto kurulu = kurulu_surum(uxp());
    EXPECT_TRUE(kurulu == "0.9.0" || kurulu == "0.10.0") << "limit " << *baslangic << " + " << ek << " MiB";
  }
}

TEST_F(SinirliBellek, PkgHerSinirdaSessizBiter) {
  if (!fs::exists(PRLIMIT)) GTEST_SKIP() << "no prlimit";
  const auto baslangic = baslama_siniri();
  ASSERT_TRUE(baslangic.has_value()) << "the program does not even start under 4 GiB";

  const Baytlar buyuk = paket_yap(manifest_metni("9.0.0"), {{"dolgu.bin", std::string(29u << 20, 'd'), false}});
  surum_yayinla("9.0.0", buyuk);

  for (const std::uint64_t ek : {4u, 12u, 24u, 40u}) {
    const Cikis c = sinirli(*baslangic + ek, {"--pkg"});
    EXPECT_TRUE(sessiz_bitti(c)) << "limit " << *baslangic << " + " << ek << " MiB";
  }
}

}  // namespace
}  // namespace lk::test
