#include "sistem/calistirici.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "ortak/os_hatasi.hpp"
#include "ortak/utf8.hpp"
#include "sistem/platform.hpp"

extern char** environ;

namespace lk {
namespace {

// A descriptor that closes itself; every one we make is close-on-exec from birth.
class Tanitici {
 public:
  Tanitici() = default;
  explicit Tanitici(int fd) : fd_(fd) {}
  ~Tanitici() { kapat(); }
  Tanitici(Tanitici&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
  Tanitici& operator=(Tanitici&& o) noexcept {
    if (this != &o) {
      kapat();
      fd_ = o.fd_;
      o.fd_ = -1;
    }
    return *this;
  }
  int fd() const { return fd_; }
  void kapat() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

struct Boru {
  Tanitici oku, yaz;
};

// Fails with the system's description of the cause.
Sonuc<void> boru_ac(Boru& b) {
  int uclar[2];
  if (kapanan_boru(uclar) != 0) return hata(son_os_hatasi());
  b.oku = Tanitici(uclar[0]);
  b.yaz = Tanitici(uclar[1]);
  return {};
}

// What the child's side looks like: the file actions and attributes of one spawn.
class Hazirlik {
 public:
  Hazirlik() {
    ::posix_spawn_file_actions_init(&eylemler_);
    ::posix_spawnattr_init(&ozellikler_);
  }
  ~Hazirlik() {
    ::posix_spawn_file_actions_destroy(&eylemler_);
    ::posix_spawnattr_destroy(&ozellikler_);
  }
  Hazirlik(const Hazirlik&) = delete;
  Hazirlik& operator=(const Hazirlik&) = delete;

  // `cikti_fd`/`hata_fd` are the pipe ends for a captured child, -1 otherwise. Fails with
  // the system's description of the first step that failed; the later ones are not tried.
  Sonuc<void> kur(Akislar akislar, int cikti_fd, int hata_fd) {
    Sonuc<void> sonuc;
    // The posix_spawn calls report failure by their result, an error number.
    const auto adim = [&sonuc](auto&& cagri) {
      if (!sonuc) return;
      if (const int e = cagri(); e != 0) sonuc = hata(os_hata_metni(e));
    };
    // The order matters when our own standard streams are closed and the pipes sit on 0 to
    // 2: the output pipe is made first, so no write end is 0, and input, output, error in
    // this order never overwrite a write end before it has been duplicated.
    if (akislar != Akislar::devral) {
      adim([&] { return ::posix_spawn_file_actions_addopen(&eylemler_, 0, "/dev/null", O_RDONLY, 0); });
    }
    if (akislar == Akislar::yakala) {
      adim([&] { return ::posix_spawn_file_actions_adddup2(&eylemler_, cikti_fd, 1); });
      adim([&] { return ::posix_spawn_file_actions_adddup2(&eylemler_, hata_fd, 2); });
    } else if (akislar == Akislar::at) {
      adim([&] { return ::posix_spawn_file_actions_addopen(&eylemler_, 1, "/dev/null", O_WRONLY, 0); });
      adim([&] { return ::posix_spawn_file_actions_adddup2(&eylemler_, 1, 2); });
    }
    // Nothing else a library of ours opened without close-on-exec reaches the child.
    short bayraklar = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    adim([&] { return yalniz_standart_akislar(&eylemler_, bayraklar); });

    // A child should not inherit our blocked signals or an ignored SIGPIPE (GLib and the
    // web view ignore it); tools like ditto expect the default.
    sigset_t bos, varsayilan;
    sigemptyset(&bos);
    sigemptyset(&varsayilan);
    sigaddset(&varsayilan, SIGPIPE);
    adim([&] { return ::posix_spawnattr_setsigmask(&ozellikler_, &bos); });
    adim([&] { return ::posix_spawnattr_setsigdefault(&ozellikler_, &varsayilan); });
    adim([&] { return ::posix_spawnattr_setflags(&ozellikler_, bayraklar); });
    return sonuc;
  }

  const posix_spawn_file_actions_t* eylemler() const { return &eylemler_; }
  const posix_spawnattr_t* ozellikler() const { return &ozellikler_; }

 private:
  posix_spawn_file_actions_t eylemler_;
  posix_spawnattr_t ozellikler_;
};

std::unexpected<CalistirmaHatasi> basarisiz(CalistirmaHatasi::Adim adim, std::string_view program,
                                            std::string neden) {
  return std::unexpected(CalistirmaHatasi{adim, utf8_kayipli(program), std::move(neden)});
}

// Children that no thread of their own waits for (one could not be made when they were
// started): each later start collects those that have ended meanwhile, so they do not stay
// zombies until we exit.
struct Sahipsizler {
  std::mutex kilit;
  std::vector<pid_t> pidler;
};

Sahipsizler& sahipsizler() {
  static auto* s = new Sahipsizler;  // never destroyed: a worker may start a program at exit
  return *s;
}

void sahipsizleri_topla() {
  auto& s = sahipsizler();
  std::lock_guard k(s.kilit);
  std::erase_if(s.pidler, [](pid_t p) {
    int durum = 0;
    return ::waitpid(p, &durum, WNOHANG) != 0;  // collected now, or gone already
  });
}

// Spawns and returns the pid; fails with the system's description of the cause.
Sonuc<pid_t> cocuk_olustur(std::string_view program, const std::vector<std::string>& argumanlar,
                           Akislar akislar, int cikti_fd, int hata_fd) {
  sahipsizleri_topla();
  Hazirlik h;
  if (auto kuruldu = h.kur(akislar, cikti_fd, hata_fd); !kuruldu) return hata(kuruldu.error());

  const std::string ad(program);
  std::vector<char*> argv;
  argv.reserve(argumanlar.size() + 2);
  argv.push_back(const_cast<char*>(ad.c_str()));
  for (const auto& a : argumanlar) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  pid_t pid = -1;
  // glibc reports a failed exec (a missing program, say) as the spawn's own result.
  const int e = ::posix_spawnp(&pid, ad.c_str(), h.eylemler(), h.ozellikler(), argv.data(),
                               environ);
  if (e != 0) return hata(os_hata_metni(e));
  return pid;
}

// Waits for one particular child, never -1, so nobody else's status is taken. Returns its
// wait status; fails with the system's description of the cause.
Sonuc<int> bekle(pid_t pid) {
  int durum = 0;
  while (::waitpid(pid, &durum, 0) < 0) {
    if (errno != EINTR) return hata(son_os_hatasi());
  }
  return durum;
}

// Reads both pipes until both are closed. Fails with the system's description of the cause.
Sonuc<void> iki_akisi_oku(Tanitici& cikti_ucu, Tanitici& hata_ucu, std::string& cikti,
                  std::string& hata_ciktisi) {
  char tampon[65536];
  for (;;) {
    pollfd fdler[2];
    nfds_t n = 0;
    std::string* hedefler[2];
    Tanitici* uclar[2];
    if (cikti_ucu.fd() >= 0) {
      fdler[n] = {cikti_ucu.fd(), POLLIN, 0};
      hedefler[n] = &cikti;
      uclar[n++] = &cikti_ucu;
    }
    if (hata_ucu.fd() >= 0) {
      fdler[n] = {hata_ucu.fd(), POLLIN, 0};
      hedefler[n] = &hata_ciktisi;
      uclar[n++] = &hata_ucu;
    }
    if (n == 0) return {};
    if (::poll(fdler, n, -1) < 0) {
      if (errno == EINTR) continue;
      return hata(son_os_hatasi());
    }
    for (nfds_t i = 0; i < n; ++i) {
      if (fdler[i].revents == 0) continue;
      const ssize_t okunan = ::read(fdler[i].fd, tampon, sizeof tampon);
      if (okunan > 0) {
        hedefler[i]->append(tampon, static_cast<std::size_t>(okunan));
      } else if (okunan == 0) {
        uclar[i]->kapat();
      } else if (errno != EINTR && errno != EAGAIN) {
        return hata(son_os_hatasi());
      }
    }
  }
}

}  // namespace

std::string CalistirmaHatasi::mesaj() const {
  switch (adim) {
    case Adim::baslatma:
      return program + " başlatılamadı: " + neden;
    case Adim::okuma:
      return program + " çıktısı okunamadı: " + neden;
    case Adim::bekleme:
      return program + " beklenemedi: " + neden;
  }
  std::unreachable();
}

CalistirmaSonucu<Bitis> calistir(std::string_view program, const std::vector<std::string>& argumanlar,
                                 Akislar akislar) {
  using enum CalistirmaHatasi::Adim;
  Boru cikti_borusu, hata_borusu;
  if (akislar == Akislar::yakala) {
    auto acildi = boru_ac(cikti_borusu);
    if (acildi) acildi = boru_ac(hata_borusu);
    if (!acildi) return basarisiz(baslatma, program, acildi.error());
  }
  auto pid = cocuk_olustur(program, argumanlar, akislar, cikti_borusu.yaz.fd(),
                           hata_borusu.yaz.fd());
  if (!pid) return basarisiz(baslatma, program, pid.error());
  // Our copies of the write ends must go, or the reads below would never see the end.
  cikti_borusu.yaz.kapat();
  hata_borusu.yaz.kapat();

  Bitis bitis;
  Sonuc<void> okundu;
  if (akislar == Akislar::yakala) {
    okundu = iki_akisi_oku(cikti_borusu.oku, hata_borusu.oku, bitis.cikti, bitis.hata_ciktisi);
    // After a read error the child may still be writing: closing our ends lets it finish
    // (with EPIPE) instead of blocking forever, so the wait below returns.
    cikti_borusu.oku.kapat();
    hata_borusu.oku.kapat();
  }

  const auto beklendi = bekle(*pid);
  if (!beklendi) return basarisiz(bekleme, program, beklendi.error());
  if (!okundu) return basarisiz(okuma, program, okundu.error());
  const int durum = *beklendi;
  if (WIFEXITED(durum)) {
    bitis.normal = true;
    bitis.durum = WEXITSTATUS(durum);
  } else if (WIFSIGNALED(durum)) {
    bitis.durum = WTERMSIG(durum);
  }
  return bitis;
}

CalistirmaSonucu<pid_t> baslat(std::string_view program, const std::vector<std::string>& argumanlar,
                               Akislar akislar) {
  if (akislar == Akislar::yakala) akislar = Akislar::at;
  const auto pid = cocuk_olustur(program, argumanlar, akislar, -1, -1);
  if (!pid) return basarisiz(CalistirmaHatasi::Adim::baslatma, program, pid.error());
  // One small thread per unwaited child: it waits for exactly this pid, so it cannot take
  // the status that `calistir` waits for, and it needs no SIGCHLD handler that GTK or a
  // library might replace. The child runs either way: without a thread, the next start
  // collects it.
  try {
    std::thread([p = *pid] { (void)bekle(p); }).detach();
  } catch (const std::system_error&) {
    auto& s = sahipsizler();
    std::lock_guard k(s.kilit);
    s.pidler.push_back(*pid);
  }
  return *pid;
}

}  // namespace lk
