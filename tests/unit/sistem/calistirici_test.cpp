#include "sistem/calistirici.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "destek/gecici_klasor.hpp"
#include "taklit.hpp"

namespace lk {
namespace {

using test::GeciciKlasor;

Bitis calistir_sh(const std::string& betik, Akislar akislar = Akislar::yakala) {
  auto b = calistir("/bin/sh", {"-c", betik}, akislar);
  EXPECT_TRUE(b.has_value()) << b.error().mesaj();
  return b.value_or(Bitis{});
}

// A reaped child leaves /proc; a zombie stays there with state Z.
std::string surec_durumu(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string satir;
  if (!std::getline(f, satir)) return "";
  const auto kapanis = satir.rfind(')');
  return kapanis == std::string::npos ? "?" : satir.substr(kapanis + 2, 1);
}

bool toplanmasini_bekle(pid_t pid) {
  for (int i = 0; i < 1000; ++i) {
    if (surec_durumu(pid).empty()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(Calistirici, IkiAkisiAyriAyriYakalarVeCikisDurumunuVerir) {
  const Bitis b = calistir_sh("printf 'çıktı\\n'; printf 'hata' >&2; exit 3");
  EXPECT_EQ(b.cikti, "çıktı\n");
  EXPECT_EQ(b.hata_ciktisi, "hata");
  EXPECT_TRUE(b.normal);
  EXPECT_EQ(b.durum, 3);
  EXPECT_FALSE(b.basarili());
}

TEST(Calistirici, IkiAkistaBuyukCiktiTikanmaz) {
  // Far more than a pipe holds on standard error before anything on standard output: a
  // reader that drained one stream at a time would wait forever here.
  const Bitis b = calistir_sh("head -c 1000000 /dev/zero >&2; head -c 700000 /dev/zero");
  EXPECT_EQ(b.hata_ciktisi.size(), 1000000u);
  EXPECT_EQ(b.cikti.size(), 700000u);
  EXPECT_TRUE(b.basarili());
}

TEST(Calistirici, StandartGirdiBostur) {
  // `cat` would wait for us forever if it got our standard input.
  const auto b = calistir("cat", {});
  ASSERT_TRUE(b.has_value()) << b.error().mesaj();
  EXPECT_EQ(b->cikti, "");
  EXPECT_EQ(calistir_sh("readlink /proc/$$/fd/0").cikti, "/dev/null\n");
}

TEST(Calistirici, AtilanCiktiDevNullaGider) {
  GeciciKlasor g;
  const auto dosya = g / "akislar";
  calistir_sh("r=$(readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2); echo \"$r\" > '" +
                  dosya.string() + "'",
              Akislar::at);
  EXPECT_EQ(test::dosya_oku(dosya), "/dev/null\n/dev/null\n/dev/null\n");
}

TEST(Calistirici, ArgumanlarKabuktanGecmez) {
  // Every argument arrives as one argv entry, quotes and metacharacters untouched.
  const auto b = calistir("printf", {"%s|", "a b", "'; rm -rf /; '", "$(id)", "*"});
  ASSERT_TRUE(b.has_value()) << b.error().mesaj();
  EXPECT_EQ(b->cikti, "a b|'; rm -rf /; '|$(id)|*|");
}

TEST(Calistirici, BizimTanimlayicilarimizCocugaGecmez) {
  GeciciKlasor g;
  test::dosya_yaz(g / "dosya", "x");
  // Opened without close-on-exec on purpose, as a careless library might.
  const int acik = ::open((g / "dosya").c_str(), O_RDONLY);
  ASSERT_GE(acik, 0);
  const int yuksek = ::dup2(acik, 200);
  int boru[2];
  ASSERT_EQ(::pipe(boru), 0);

  const auto sonuc = g / "sonuc";
  std::string betik = "exec >'" + sonuc.string() + "'; ";
  for (int fd : {acik, yuksek, boru[0], boru[1]}) {
    betik += "[ -L /proc/$$/fd/" + std::to_string(fd) + " ] && echo " + std::to_string(fd) +
             " acik; ";
  }
  for (Akislar a : {Akislar::yakala, Akislar::at, Akislar::devral}) {
    std::filesystem::remove(sonuc);
    const auto b = calistir("/bin/sh", {"-c", betik + "echo bitti"}, a);
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(test::dosya_oku(sonuc), "bitti\n") << static_cast<int>(a);
  }
  ::close(acik);
  ::close(yuksek);
  ::close(boru[0]);
  ::close(boru[1]);
}

TEST(Calistirici, KapaliStandartAkislarlaDaYakalar) {
  // A process started with its standard streams closed: the pipes then get descriptors 0
  // to 2. Checked in a forked copy, whose exit status carries the verdict.
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(0);
    ::close(1);
    ::close(2);
    const auto b = calistir("/bin/sh", {"-c", "echo bir; echo iki >&2; cat"});
    ::_exit(b && b->cikti == "bir\n" && b->hata_ciktisi == "iki\n" && b->basarili() ? 0 : 1);
  }
  int durum = 0;
  ASSERT_EQ(::waitpid(pid, &durum, 0), pid);
  EXPECT_TRUE(WIFEXITED(durum) && WEXITSTATUS(durum) == 0);
}

TEST(Calistirici, SinyalleBitenCocukBasarisizdir) {
  const Bitis b = calistir_sh("kill -9 $$");
  EXPECT_FALSE(b.normal);
  EXPECT_EQ(b.durum, SIGKILL);
  EXPECT_FALSE(b.basarili());
}

TEST(Calistirici, EksikProgramBaslatilamaz) {
  const std::string eksik = "lk-boyle-bir-program-yok";
  const std::string neden = "No such file or directory (os error 2)";
  const auto hatasi = [](const auto& sonuc) -> std::optional<CalistirmaHatasi> {
    if (sonuc) return std::nullopt;
    return sonuc.error();
  };
  const std::pair<std::string, std::optional<CalistirmaHatasi>> durumlar[] = {
      {eksik, hatasi(calistir(eksik, {}))},
      {"/yok/klasor/program", hatasi(calistir("/yok/klasor/program", {}))},
      {eksik, hatasi(baslat(eksik, {}))},
      {"/yok/klasor/program", hatasi(baslat("/yok/klasor/program", {}))},
  };
  for (const auto& [program, h] : durumlar) {
    SCOPED_TRACE(program);
    ASSERT_TRUE(h.has_value());
    EXPECT_EQ(h->adim, CalistirmaHatasi::Adim::baslatma);
    EXPECT_EQ(h->program, program);
    // The cause alone travels apart from the wording, for callers that word it their own way.
    EXPECT_EQ(h->neden, neden);
    EXPECT_EQ(h->mesaj(), program + " başlatılamadı: " + neden);
  }
}

TEST(Calistirici, YalnizPathUzerindeAranir) {
  GeciciKlasor g;
  test::dosya_yaz(g / "lk-deneme-programi", "#!/bin/sh\necho burada\n");
  std::filesystem::permissions(g / "lk-deneme-programi", std::filesystem::perms::owner_all);
  const test::OrtamDegiskeni path("PATH", test::on_yol(g.yol()));
  const auto b = calistir("lk-deneme-programi", {});
  ASSERT_TRUE(b.has_value()) << b.error().mesaj();
  EXPECT_EQ(b->cikti, "burada\n");
}

TEST(Calistirici, BeklenmeyenCocukArkadaToplanir) {
  // Still running when `baslat` returns: it was not waited for.
  const auto uzun = baslat("/bin/sleep", {"30"});
  ASSERT_TRUE(uzun.has_value()) << uzun.error().mesaj();
  const std::string durum = surec_durumu(*uzun);
  EXPECT_NE(durum, "");
  EXPECT_NE(durum, "Z");
  ::kill(*uzun, SIGTERM);
  EXPECT_TRUE(toplanmasini_bekle(*uzun)) << "durum " << surec_durumu(*uzun);

  const auto kisa = baslat("/bin/sh", {"-c", "exit 0"});
  ASSERT_TRUE(kisa.has_value()) << kisa.error().mesaj();
  EXPECT_TRUE(toplanmasini_bekle(*kisa)) << "durum " << surec_durumu(*kisa);
}

TEST(Calistirici, ArkadakiToplayiciBeklenenCocugunDurumunuCalmaz) {
  // Unwaited children end all the time while `calistir` waits for its own: each waiter
  // must get exactly its own child's status.
  std::vector<pid_t> arkadakiler;
  for (int tur = 0; tur < 20; ++tur) {
    const auto arka = baslat("/bin/sh", {"-c", "exit 7"});
    ASSERT_TRUE(arka.has_value());
    arkadakiler.push_back(*arka);
    const Bitis b = calistir_sh("exit 3");
    ASSERT_TRUE(b.normal);
    ASSERT_EQ(b.durum, 3);
  }
  for (pid_t p : arkadakiler) EXPECT_TRUE(toplanmasini_bekle(p));
}

}  // namespace
}  // namespace lk
