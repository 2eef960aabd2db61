// Second starts: a start whose only argument is a URL of the application's scheme hands it to
// the instance already running on the same display, the way the system delivers an opened URL
// to a running application. The channel is a Unix socket in Linux's abstract namespace, named
// after the application, the user and the display: it needs no session bus, no environment
// variable and no file, and it disappears with the process that holds it. Both ends check that
// the other runs as the same user.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <glib-unix.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "cerceve/gtk/ic.hpp"

namespace lk::cerceve {

namespace {

constexpr std::size_t EN_COK = 64 * 1024;  // a request longer than this is not one of ours
constexpr char ALINDI = '1';

sockaddr_un adres_yap(const std::string& kanal, socklen_t& uzunluk) {
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  // Abstract: the name starts after a zero byte and has no terminator of its own.
  const std::size_t n = std::min(kanal.size(), sizeof(a.sun_path) - 1);
  std::memcpy(a.sun_path + 1, kanal.data(), n);
  uzunluk = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + n);
  return a;
}

bool ayni_kullanici(int baglanti) {
  ucred kimlik{};
  socklen_t n = sizeof(kimlik);
  return getsockopt(baglanti, SOL_SOCKET, SO_PEERCRED, &kimlik, &n) == 0 && kimlik.uid == getuid();
}

struct Gelen {
  UygulamaIc* ic;
  int baglanti;
  std::string veri;
};

gboolean okunabilir(gint baglanti, GIOCondition, gpointer v) {
  auto* g = static_cast<Gelen*>(v);
  char parca[4096];
  for (;;) {
    const ssize_t n = read(baglanti, parca, sizeof(parca));
    if (n > 0) {
      g->veri.append(parca, static_cast<std::size_t>(n));
      if (g->veri.size() > EN_COK) break;
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return G_SOURCE_CONTINUE;
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) {
      // The whole request: one URL per line. Acknowledged once handled.
      std::vector<std::string> adresler;
      std::size_t bas = 0;
      for (std::size_t son; (son = g->veri.find('\n', bas)) != std::string::npos; bas = son + 1) {
        if (son > bas) adresler.push_back(g->veri.substr(bas, son - bas));
      }
      if (!adresler.empty()) adresler_geldi(*g->ic, std::move(adresler));
      (void)!write(baglanti, &ALINDI, 1);
    }
    break;
  }
  close(baglanti);
  delete g;
  return G_SOURCE_REMOVE;
}

gboolean baglanti_var(gint dinleyen, GIOCondition, gpointer v) {
  const int baglanti = accept4(dinleyen, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
  if (baglanti < 0) return G_SOURCE_CONTINUE;
  if (!ayni_kullanici(baglanti)) {
    close(baglanti);
    return G_SOURCE_CONTINUE;
  }
  g_unix_fd_add(baglanti, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), okunabilir,
                new Gelen{static_cast<UygulamaIc*>(v), baglanti, {}});
  return G_SOURCE_CONTINUE;
}

}  // namespace

std::string adres_kanali_adi(const std::string& kimlik, const std::string& ekran) {
  return kimlik + "/" + std::to_string(getuid()) + "/" + ekran;
}

bool adresleri_ilet(const std::string& kanal, const std::vector<std::string>& adresler) {
  std::string istek;
  for (const auto& a : adresler) {
    if (a.find('\n') != std::string::npos) return false;
    istek += a + "\n";
  }
  const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return false;
  socklen_t uzunluk = 0;
  const sockaddr_un a = adres_yap(kanal, uzunluk);
  // A running instance answers at once; one that hangs must not keep this start from opening
  // a window of its own.
  const timeval sure{5, 0};
  setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, &sure, sizeof(sure));
  setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &sure, sizeof(sure));
  bool tamam = connect(s, reinterpret_cast<const sockaddr*>(&a), uzunluk) == 0 && ayni_kullanici(s);
  for (std::size_t gonderilen = 0; tamam && gonderilen < istek.size();) {
    const ssize_t n = send(s, istek.data() + gonderilen, istek.size() - gonderilen, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    tamam = n > 0;
    if (tamam) gonderilen += static_cast<std::size_t>(n);
  }
  char yanit = 0;
  tamam = tamam && shutdown(s, SHUT_WR) == 0 && read(s, &yanit, 1) == 1 && yanit == ALINDI;
  close(s);
  return tamam;
}

void adres_kanalini_ac(const std::string& kanal, UygulamaIc& ic) {
  const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (s < 0) return;
  socklen_t uzunluk = 0;
  const sockaddr_un a = adres_yap(kanal, uzunluk);
  // The name taken: another instance on this display listens already and gets the URLs.
  if (bind(s, reinterpret_cast<const sockaddr*>(&a), uzunluk) != 0 || listen(s, 8) != 0) {
    close(s);
    return;
  }
  g_unix_fd_add(s, G_IO_IN, baglanti_var, &ic);
}

}  // namespace lk::cerceve
