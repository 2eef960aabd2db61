#pragma once
// Runs part of a test as an ordinary user, for the rules that root never meets: a read-only
// file, a folder that takes no new file.
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

namespace lk::test {

// "nobody" on Debian.
inline constexpr uid_t SIRADAN_KIMLIK = 65534;

// Runs `is` as an ordinary user and returns its text. A process that already is one runs it
// itself; root first hands everything below `kok` (and `kok`) to SIRADAN_KIMLIK, then runs
// `is` in a child that has dropped its rights, so `is` must report through its text rather
// than through test assertions. Throws when the child cannot do so.
inline std::string siradan_kullanicida(const std::filesystem::path& kok, const std::function<std::string()>& is) {
  if (::geteuid() != 0) return is();
  namespace fs = std::filesystem;
  if (::lchown(kok.c_str(), SIRADAN_KIMLIK, SIRADAN_KIMLIK) != 0) throw std::runtime_error("lchown");
  for (const auto& g : fs::recursive_directory_iterator(kok)) {
    if (::lchown(g.path().c_str(), SIRADAN_KIMLIK, SIRADAN_KIMLIK) != 0) throw std::runtime_error("lchown");
  }
  int boru[2];
  if (::pipe(boru) != 0) throw std::runtime_error("pipe");
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) {
    ::close(boru[0]);
    if (::setgroups(0, nullptr) != 0 || ::setresgid(SIRADAN_KIMLIK, SIRADAN_KIMLIK, SIRADAN_KIMLIK) != 0 ||
        ::setresuid(SIRADAN_KIMLIK, SIRADAN_KIMLIK, SIRADAN_KIMLIK) != 0) {
      ::_exit(2);
    }
    const std::string sonuc = is();
    std::size_t yazilan = 0;
    while (yazilan < sonuc.size()) {
      const ssize_t n = ::write(boru[1], sonuc.data() + yazilan, sonuc.size() - yazilan);
      if (n <= 0) ::_exit(3);
      yazilan += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(boru[1]);
  std::string sonuc;
  char tampon[4096];
  for (ssize_t n; (n = ::read(boru[0], tampon, sizeof tampon)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    sonuc.append(tampon, static_cast<std::size_t>(n));
  }
  ::close(boru[0]);
  int durum = 0;
  while (::waitpid(pid, &durum, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(durum) || WEXITSTATUS(durum) != 0) throw std::runtime_error("the ordinary user's part did not finish");
  return sonuc;
}

}  // namespace lk::test
