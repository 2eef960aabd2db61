#include "main/degisiklik_kilidi.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace lk {
namespace {

std::mutex& surec_ici_kilit() {
  static std::mutex kilit;
  return kilit;
}

// The folder opened for its lock; -1 when it cannot be. Close-on-exec, so the programs the
// change starts (and the uninstall's delayed shell) never hold it.
int klasoru_ac(const UxpKlasoru& uxp) {
  return ::open(uxp.yol.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

int flock_tekrarla(int fd, int islem) {
  int r;
  while ((r = ::flock(fd, islem)) != 0 && errno == EINTR) {
  }
  return r;
}

}  // namespace

DegisiklikKilidi DegisiklikKilidi::bekle(const UxpKlasoru& uxp) {
  std::unique_lock ic(surec_ici_kilit());
  std::error_code yoksay;
  std::filesystem::create_directories(uxp.yol, yoksay);
  int fd = klasoru_ac(uxp);
  if (fd >= 0 && flock_tekrarla(fd, LOCK_EX) != 0) {
    ::close(fd);
    fd = -1;
  }
  return DegisiklikKilidi(std::move(ic), fd);
}

std::optional<DegisiklikKilidi> DegisiklikKilidi::dene(const UxpKlasoru& uxp) {
  std::unique_lock ic(surec_ici_kilit(), std::try_to_lock);
  if (!ic.owns_lock()) return std::nullopt;
  int fd = klasoru_ac(uxp);
  if (fd < 0) return std::nullopt;
  if (flock_tekrarla(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool dolu = errno == EWOULDBLOCK;
    ::close(fd);
    // A file system without these locks (some network homes) must not stop every round.
    if (dolu) return std::nullopt;
    fd = -1;
  }
  return DegisiklikKilidi(std::move(ic), fd);
}

DegisiklikKilidi::DegisiklikKilidi(DegisiklikKilidi&& o) noexcept : ic_(std::move(o.ic_)), fd_(o.fd_) { o.fd_ = -1; }

DegisiklikKilidi::~DegisiklikKilidi() {
  // Closing the only descriptor of the open folder releases the flock.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace lk
