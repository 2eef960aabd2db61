#pragma once
// One change to the plugin at a time. Inside this process the install and uninstall jobs wait
// for each other; between processes (a second window, the login agent's run, the windowless
// installation) an advisory lock (flock) held on the UXP folder itself keeps the others out
// while one changes the plugin folders and PS.json. No file is made for it, and the lock goes
// with the process: a run that is killed leaves nothing behind to clear.
#include <mutex>
#include <optional>

#include "cekirdek/uxp.hpp"

namespace lk {

class DegisiklikKilidi {
 public:
  // Waits until no other change of this process, and none of another process on the same UXP
  // folder, runs; then holds the lock. The UXP folder is created when missing (the change
  // makes it anyway); when it cannot be created or opened, only this process's own changes are
  // kept out, and the change meets the folder's failure itself.
  static DegisiklikKilidi bekle(const UxpKlasoru& uxp);

  // Takes the lock only when it is free at once. Nothing when another change runs, or when the
  // UXP folder does not exist or cannot be opened (nothing is installed there to change); the
  // folder is never created here. Where the file system has no such locks, only this
  // process's own changes are kept out, as with bekle.
  static std::optional<DegisiklikKilidi> dene(const UxpKlasoru& uxp);

  DegisiklikKilidi(DegisiklikKilidi&& o) noexcept;
  DegisiklikKilidi& operator=(DegisiklikKilidi&&) = delete;
  ~DegisiklikKilidi();

 private:
  DegisiklikKilidi(std::unique_lock<std::mutex> ic, int fd) : ic_(std::move(ic)), fd_(fd) {}
  std::unique_lock<std::mutex> ic_;
  int fd_ = -1;
};

}  // namespace lk
