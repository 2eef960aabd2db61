#include "sistem/calistirici.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>

#include "ortak/os_hatasi.hpp"
#include "ortak/utf8.hpp"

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

int boru_ac(Boru& b) {
  int uclar[2];
  if (::pipe2(uclar, O_CLOEXEC) != 0) return errno;
  b.oku = Tanitici(uclar[0]);
  b.yaz = Tanitici(uclar[1]);
  return 0;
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

  // `cikti_fd`/`hata_fd` are the pipe ends for a captured child, -1 otherwise.
  int kur(Akislar akislar, int cikti_fd, int hata_fd) {
    // The order matters when our own standard streams are closed and the pipes sit on 0 to
    // 2: the output pipe is made first, so no write end is 0, and input, output, error in
    // this order never overwrite a write end before it has been duplicated.
    int e = 0;
    if (akislar != Akislar::devral) {
      e = ::posix_spawn_file_actions_addopen(&eylemler_, 0, "/dev/null", O_RDONLY, 0);
      if (e != 0) return e;
    }
    if (akislar == Akislar::yakala) {
      if ((e = ::posix_spawn_file_actions_adddup2(&eylemler_, cikti_fd, 1)) != 0) return e;
      if ((e = ::posix_spawn_file_actions_adddup2(&eylemler_, hata_fd, 2)) != 0) return e;
    } else if (akislar == Akislar::at) {
      if ((e = ::posix_spawn_file_actions_addopen(&eylemler_, 1, "/dev/null", O_WRONLY, 0)) != 0) {
        return e;
      }
      if ((e = ::posix_spawn_file_actions_adddup2(&eylemler_, 1, 2)) != 0) return e;
    }
    // Linux has no "close on exec by default" spawn flag: close everything above the three
    // standard streams in the child, whatever a library of ours opened without O_CLOEXEC.
    if ((e = ::posix_spawn_file_actions_addclosefrom_np(&eylemler_, 3)) != 0) return e;

    // A child should not inherit our blocked signals or an ignored SIGPIPE (GLib and the
    // web view ignore it); tools like ditto expect the default.
    sigset_t bos, varsayilan;
    sigemptyset(&bos);
    sigemptyset(&varsayilan);
    sigaddset(&varsayilan, SIGPIPE);
    if ((e = ::posix_spawnattr_setsigmask(&ozellikler_, &bos)) != 0) return e;
    if ((e = ::posix_spawnattr_setsigdefault(&ozellikler_, &varsayilan)) != 0) return e;
    return ::posix_spawnattr_setflags(&ozellikler_,
                                      POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }

  const posix_spawn_file_actions_t* eylemler() const { return &eylemler_; }
  const posix_spawnattr_t* ozellikler() const { return &ozellikler_; }

 private:
  posix_spawn_file_actions_t eylemler_;
  posix_spawnattr_t ozellikler_;
};

std::string baslatilamadi(std::string_view program, int hata_no) {
  return utf8_kayipli(program) + " başlatılamadı: " + os_hata_metni(hata_no);
}

// Spawns and returns the pid, or the error number.
Sonuc<pid_t> cocuk_olustur(std::string_view program, const std::vector<std::string>& argumanlar,
                           Akislar akislar, int cikti_fd, int hata_fd) {
  Hazirlik h;
  if (int e = h.kur(akislar, cikti_fd, hata_fd); e != 0) return hata(baslatilamadi(program, e));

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
  if (e != 0) return hata(baslatilamadi(program, e));
  return pid;
}

// Waits for one particular child; never -1 so nobody else's status is taken.
int bekle(pid_t pid, int& durum) {
  while (::waitpid(pid, &durum, 0) < 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

// Reads both pipes until both are closed. Returns 0 or the error number.
int iki_akisi_oku(Tanitici& cikti_ucu, Tanitici& hata_ucu, std::string& cikti,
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
    if (n == 0) return 0;
    if (::poll(fdler, n, -1) < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    for (nfds_t i = 0; i < n; ++i) {
      if (fdler[i].revents == 0) continue;
      const ssize_t okunan = ::read(fdler[i].fd, tampon, sizeof tampon);
      if (okunan > 0) {
        hedefler[i]->append(tampon, static_cast<std::size_t>(okunan));
      } else if (okunan == 0) {
        uclar[i]->kapat();
      } else if (errno != EINTR && errno != EAGAIN) {
        return errno;
      }
    }
  }
}

}  // namespace

Sonuc<Bitis> calistir(std::string_view program, const std::vector<std::string>& argumanlar,
                      Akislar akislar) {
  Boru cikti_borusu, hata_borusu;
  if (akislar == Akislar::yakala) {
    int e = boru_ac(cikti_borusu);
    if (e == 0) e = boru_ac(hata_borusu);
    if (e != 0) return hata(baslatilamadi(program, e));
  }
  auto pid = cocuk_olustur(program, argumanlar, akislar, cikti_borusu.yaz.fd(),
                           hata_borusu.yaz.fd());
  if (!pid) return hata(pid.error());
  // Our copies of the write ends must go, or the reads below would never see the end.
  cikti_borusu.yaz.kapat();
  hata_borusu.yaz.kapat();

  Bitis bitis;
  int okuma_hatasi = 0;
  if (akislar == Akislar::yakala) {
    okuma_hatasi = iki_akisi_oku(cikti_borusu.oku, hata_borusu.oku, bitis.cikti,
                                 bitis.hata_ciktisi);
    // After a read error the child may still be writing: closing our ends lets it finish
    // (with EPIPE) instead of blocking forever, so the wait below returns.
    cikti_borusu.oku.kapat();
    hata_borusu.oku.kapat();
  }

  int durum = 0;
  if (int e = bekle(*pid, durum); e != 0) {
    return hata(utf8_kayipli(program) + " beklenemedi: " + os_hata_metni(e));
  }
  if (okuma_hatasi != 0) {
    return hata(utf8_kayipli(program) + " çıktısı okunamadı: " + os_hata_metni(okuma_hatasi));
  }
  if (WIFEXITED(durum)) {
    bitis.normal = true;
    bitis.durum = WEXITSTATUS(durum);
  } else if (WIFSIGNALED(durum)) {
    bitis.durum = WTERMSIG(durum);
  }
  return bitis;
}

Sonuc<pid_t> baslat(std::string_view program, const std::vector<std::string>& argumanlar,
                    Akislar akislar) {
  if (akislar == Akislar::yakala) akislar = Akislar::at;
  auto pid = cocuk_olustur(program, argumanlar, akislar, -1, -1);
  if (!pid) return pid;
  // One small thread per unwaited child: it waits for exactly this pid, so it cannot take
  // the status that `calistir` waits for, and it needs no SIGCHLD handler that GTK or a
  // library might replace. Without a thread the child stays a zombie until we exit.
  try {
    std::thread([p = *pid] {
      int durum = 0;
      bekle(p, durum);
    }).detach();
  } catch (const std::system_error&) {
  }
  return pid;
}

}  // namespace lk
