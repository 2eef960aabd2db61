#pragma once
// Whole-file reads and writes with the operating system's own failure texts
// ("<strerror> (os error N)"), as every message of the installer shows them.
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "ortak/sonuc.hpp"

namespace lk {

// The cause given for a file that is not UTF-8 text.
inline constexpr std::string_view GECERSIZ_UTF8 = "stream did not contain valid UTF-8";

// True when `yol` has a readable status, links followed (any kind of file counts). A dangling
// link, a missing file and a folder on the way that may not be searched all count as absent.
bool var_mi(const std::filesystem::path& yol);

// The whole file, links followed. Fails with the system's description alone.
Sonuc<std::string> dosya_oku(const std::filesystem::path& yol);

// A file opened for writing, written in pieces, closed explicitly so that a failure of the
// close (a full disk on a network volume) is not lost. Not atomic: a reader may see part of it.
class DosyaYazici {
 public:
  // Creates or truncates `yol`; new files get `izin` narrowed by the file-mode mask.
  static Sonuc<DosyaYazici> ac(const std::filesystem::path& yol, mode_t izin = 0666);
  // Takes over a descriptor already open for writing.
  static DosyaYazici sar(int fd) { return DosyaYazici(fd); }

  DosyaYazici(DosyaYazici&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
  DosyaYazici& operator=(DosyaYazici&&) = delete;
  ~DosyaYazici();

  Sonuc<void> yaz(const char* veri, std::size_t boy);
  // Flushes the data to the disk (fsync) before it returns.
  Sonuc<void> diske_yaz();
  Sonuc<void> kapat();
  int fd() const { return fd_; }

 private:
  explicit DosyaYazici(int fd) : fd_(fd) {}
  int fd_;
};

// The temporary file of a rewrite of "<name>" is "<name>.lumikarta-gecici-<random>"; only a
// killed process leaves one behind.
inline constexpr std::string_view GECICI_DOSYA_EKI = ".lumikarta-gecici-";

// Sixteen lower-case hex digits, different at each call, for names of temporary files and
// folders that no one else has chosen.
std::string rastgele_ad_eki();

// Creates or truncates `yol` and writes `icerik` whole. Not atomic.
Sonuc<void> dosya_yaz(const std::filesystem::path& yol, std::string_view icerik);

// Replaces the content of `yol` atomically: the bytes go into a new file in the same folder,
// are flushed to the disk and then renamed over `yol`, so that a reader (or a crash at any
// moment) finds either the old content or the new one, never a part. A symbolic link `yol`
// stays a link: the file it leads to is replaced. An existing file keeps its permission bits;
// a new one gets 0666 narrowed by the file-mode mask. An existing file that may not be opened
// for writing is refused with that error and left alone. When the folder takes no new file
// while the file itself may be written, the file is rewritten in place instead (not atomic;
// on failure its old bytes are written back as far as possible). On failure no temporary
// file is left; the error is the system's description alone.
Sonuc<void> dosyayi_degistir(const std::filesystem::path& yol, std::string_view icerik);

// Puts a new file holding `icerik` at `yol`, made with `izin` narrowed by the file-mode mask,
// whatever was there before (a link at `yol` is replaced, not followed; an old file's rights
// are not kept). Atomic like dosyayi_degistir; when the folder takes no new file, an existing
// regular file at `yol` is rewritten in place instead. Fails with the system's description.
Sonuc<void> yeni_dosya_olarak_yaz(const std::filesystem::path& yol, std::string_view icerik, mode_t izin = 0644);

}  // namespace lk
