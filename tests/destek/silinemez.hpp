#pragma once
// A file that cannot be removed, for tests of removals that fail.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>

#include "destek/gecici_klasor.hpp"

namespace lk::test {

// A file inside `klasor` that cannot be removed: a read-only folder for an ordinary user,
// the immutable flag for root (where the file system has one).
class Silinemez {
 public:
  Silinemez(const Silinemez&) = delete;
  Silinemez& operator=(const Silinemez&) = delete;
  explicit Silinemez(const std::filesystem::path& klasor) : klasor_(klasor), dosya_(klasor / "kilitli") {
    dosya_yaz(dosya_, "x");
    if (::geteuid() != 0) {
      std::filesystem::permissions(klasor_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
      tamam_ = true;
      return;
    }
    const int fd = ::open(dosya_.c_str(), O_RDONLY);
    int bayrak = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &bayrak) == 0) {
      bayrak |= FS_IMMUTABLE_FL;
      tamam_ = ::ioctl(fd, FS_IOC_SETFLAGS, &bayrak) == 0;
    }
    if (fd >= 0) ::close(fd);
  }
  ~Silinemez() { birak(); }
  // The folder was moved (renamed) by the code under test: its new place.
  void tasindi(const std::filesystem::path& yeni_klasor) {
    klasor_ = yeni_klasor;
    dosya_ = yeni_klasor / "kilitli";
  }
  // Makes the file removable again.
  void birak() {
    std::error_code ec;
    std::filesystem::permissions(klasor_, std::filesystem::perms::owner_all, ec);
    const int fd = ::open(dosya_.c_str(), O_RDONLY);
    int bayrak = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &bayrak) == 0) {
      bayrak &= ~FS_IMMUTABLE_FL;
      ::ioctl(fd, FS_IOC_SETFLAGS, &bayrak);
    }
    if (fd >= 0) ::close(fd);
  }
  bool tamam() const { return tamam_; }

 private:
  std::filesystem::path klasor_, dosya_;
  bool tamam_ = false;
};

}  // namespace lk::test
