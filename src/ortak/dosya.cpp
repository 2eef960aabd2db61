#include "ortak/dosya.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <random>

#include "ortak/os_hatasi.hpp"

namespace lk {
namespace fs = std::filesystem;

bool var_mi(const fs::path& yol) {
  struct stat st {};
  return ::stat(yol.c_str(), &st) == 0;
}

Sonuc<std::string> dosya_oku(const fs::path& yol) {
  const int fd = ::open(yol.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return hata(son_os_hatasi());
  std::string icerik;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    icerik.reserve(static_cast<std::size_t>(st.st_size));
  }
  char tampon[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, tampon, sizeof tampon);
    if (n < 0) {
      if (errno == EINTR) continue;
      std::string neden = son_os_hatasi();
      ::close(fd);
      return hata(neden);
    }
    if (n == 0) break;
    icerik.append(tampon, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return icerik;
}

Sonuc<DosyaYazici> DosyaYazici::ac(const fs::path& yol, mode_t izin) {
  const int fd = ::open(yol.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, izin);
  if (fd < 0) return hata(son_os_hatasi());
  return DosyaYazici(fd);
}

DosyaYazici::~DosyaYazici() {
  if (fd_ >= 0) ::close(fd_);
}

Sonuc<void> DosyaYazici::yaz(const char* veri, std::size_t boy) {
  while (boy > 0) {
    const ssize_t n = ::write(fd_, veri, boy);
    if (n < 0) {
      if (errno == EINTR) continue;
      return hata(son_os_hatasi());
    }
    veri += n;
    boy -= static_cast<std::size_t>(n);
  }
  return {};
}

Sonuc<void> DosyaYazici::diske_yaz() {
  while (::fsync(fd_) != 0) {
    if (errno != EINTR) return hata(son_os_hatasi());
  }
  return {};
}

Sonuc<void> DosyaYazici::kapat() {
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) return hata(son_os_hatasi());
  return {};
}

std::string rastgele_ad_eki() {
  static thread_local std::mt19937_64 uretec{std::random_device{}()};
  char ek[17];
  std::snprintf(ek, sizeof ek, "%016llx", static_cast<unsigned long long>(uretec()));
  return ek;
}

Sonuc<void> dosya_yaz(const fs::path& yol, std::string_view icerik) {
  auto yazici = DosyaYazici::ac(yol);
  if (!yazici) return hata(yazici.error());
  if (auto s = yazici->yaz(icerik.data(), icerik.size()); !s) return s;
  return yazici->kapat();
}

namespace {

// Where the bytes of `yol` really live: symbolic links followed to the last one's target,
// which need not exist yet.
Sonuc<fs::path> baglantiyi_coz(fs::path yol) {
  for (int adim = 0; adim < 40; ++adim) {
    struct stat st {};
    if (::lstat(yol.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return yol;
    std::error_code ec;
    const fs::path hedef = fs::read_symlink(yol, ec);
    if (ec) return hata(os_hata_metni(ec));
    yol = hedef.is_absolute() ? hedef : yol.parent_path() / hedef;
  }
  return hata(os_hata_metni(ELOOP));
}

// A new, empty file beside `hedef` that no one else has opened.
Sonuc<std::pair<fs::path, DosyaYazici>> gecici_dosya(const fs::path& hedef, mode_t izin) {
  for (int deneme = 0; deneme < 100; ++deneme) {
    fs::path gecici = hedef;
    gecici += std::string(GECICI_DOSYA_EKI) + rastgele_ad_eki();
    const int fd = ::open(gecici.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, izin);
    if (fd >= 0) return std::pair<fs::path, DosyaYazici>(std::move(gecici), DosyaYazici::sar(fd));
    if (errno != EEXIST) return hata(son_os_hatasi());
  }
  return hata(os_hata_metni(EEXIST));
}

}  // namespace

namespace {

// Renames a new file holding `icerik` over `hedef` (a link there is replaced itself). The new
// file is made with `izin` narrowed by the file-mode mask, then gets `son_izin` when given.
// `gecici_yok` tells the caller that not even the temporary file could be made.
Sonuc<void> gecici_ile_degistir(const fs::path& hedef, std::string_view icerik, mode_t izin,
                                std::optional<mode_t> son_izin, bool& gecici_yok) {
  auto gecici = gecici_dosya(hedef, izin);
  if (!gecici) {
    gecici_yok = true;
    return hata(gecici.error());
  }
  auto& [gecici_yol, yazici] = *gecici;

  auto adimlar = [&]() -> Sonuc<void> {
    if (auto s = yazici.yaz(icerik.data(), icerik.size()); !s) return s;
    // A failure here only loses the rights the file had.
    if (son_izin) (void)::fchmod(yazici.fd(), *son_izin);
    if (auto s = yazici.diske_yaz(); !s) return s;
    if (auto s = yazici.kapat(); !s) return s;
    if (::rename(gecici_yol.c_str(), hedef.c_str()) != 0) return hata(son_os_hatasi());
    return {};
  };
  if (auto s = adimlar(); !s) {
    ::unlink(gecici_yol.c_str());
    return s;
  }
  // The rename is only durable once the folder itself is on the disk; its failure changes
  // nothing that a reader could see.
  const fs::path klasor = hedef.parent_path().empty() ? fs::path(".") : hedef.parent_path();
  if (const int dfd = ::open(klasor.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
    (void)::fsync(dfd);
    ::close(dfd);
  }
  return {};
}

// Rewrites the open file `hedef` from its start, the way a plain write does: not atomic. When
// that fails, the bytes it held are written back as far as that still works.
Sonuc<void> yerinde_yaz(DosyaYazici& yazici, const fs::path& hedef, std::string_view icerik) {
  const auto eski = dosya_oku(hedef);
  auto yaz = [&](std::string_view metin) -> Sonuc<void> {
    if (::ftruncate(yazici.fd(), 0) != 0 || ::lseek(yazici.fd(), 0, SEEK_SET) != 0) {
      return hata(son_os_hatasi());
    }
    if (auto s = yazici.yaz(metin.data(), metin.size()); !s) return s;
    return yazici.diske_yaz();
  };
  if (auto s = yaz(icerik); !s) {
    if (eski) (void)yaz(*eski);
    return s;
  }
  return yazici.kapat();
}

// An existing file opened for writing without cutting it; O_NONBLOCK keeps a FIFO from
// stopping the caller. -1 with errno set when it cannot be opened.
int yazmak_icin_ac(const fs::path& yol, int ek_bayraklar = 0) {
  return ::open(yol.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | ek_bayraklar);
}

}  // namespace

Sonuc<void> dosyayi_degistir(const fs::path& yol, std::string_view icerik) {
  auto hedef = baglantiyi_coz(yol);
  if (!hedef) return hata(hedef.error());

  struct stat eski {};
  const bool vardi = ::stat(hedef->c_str(), &eski) == 0;
  // A file its owner made read-only is refused as a plain write would refuse it; the rename
  // alone would not ask.
  std::optional<DosyaYazici> mevcut;
  if (vardi) {
    const int fd = yazmak_icin_ac(*hedef);
    if (fd < 0) return hata(son_os_hatasi());
    mevcut.emplace(DosyaYazici::sar(fd));
  }
  bool gecici_yok = false;
  auto s = gecici_ile_degistir(*hedef, icerik, 0666,
                               vardi ? std::optional<mode_t>(eski.st_mode & 07777) : std::nullopt, gecici_yok);
  if (s || !gecici_yok || !mevcut) return s;
  // The folder takes no new file, but the file itself may be written.
  return yerinde_yaz(*mevcut, *hedef, icerik);
}

Sonuc<void> yeni_dosya_olarak_yaz(const fs::path& yol, std::string_view icerik, mode_t izin) {
  bool gecici_yok = false;
  auto s = gecici_ile_degistir(yol, icerik, izin, std::nullopt, gecici_yok);
  if (s || !gecici_yok) return s;
  // The folder takes no new file: an existing file of that name is rewritten in place.
  const int fd = yazmak_icin_ac(yol, O_NOFOLLOW);
  if (fd < 0) return errno == ENOENT ? s : hata(son_os_hatasi());
  DosyaYazici mevcut = DosyaYazici::sar(fd);
  return yerinde_yaz(mevcut, yol, icerik);
}

}  // namespace lk
