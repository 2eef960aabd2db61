#include "ortak/dosya.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

#include "ortak/os_hatasi.hpp"
#include "ortak/utf8.hpp"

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

Sonuc<std::string> metin_dosyasi_oku(const fs::path& yol) {
  auto icerik = dosya_oku(yol);
  if (icerik && !utf8_gecerli_mi(*icerik)) return hata(std::string(GECERSIZ_UTF8));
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
  static thread_local std::mt19937_64 uretec{std::random_device{}()};
  for (int deneme = 0; deneme < 100; ++deneme) {
    char ek[17];
    std::snprintf(ek, sizeof ek, "%016llx", static_cast<unsigned long long>(uretec()));
    fs::path gecici = hedef;
    gecici += std::string(".lumikarta-gecici-") + ek;
    const int fd = ::open(gecici.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, izin);
    if (fd >= 0) return std::pair<fs::path, DosyaYazici>(std::move(gecici), DosyaYazici::sar(fd));
    if (errno != EEXIST) return hata(son_os_hatasi());
  }
  return hata(os_hata_metni(EEXIST));
}

}  // namespace

Sonuc<void> dosyayi_degistir(const fs::path& yol, std::string_view icerik) {
  auto hedef = baglantiyi_coz(yol);
  if (!hedef) return hata(hedef.error());

  struct stat eski {};
  const bool vardi = ::stat(hedef->c_str(), &eski) == 0;
  auto gecici = gecici_dosya(*hedef, 0666);
  if (!gecici) return hata(gecici.error());
  auto& [gecici_yol, yazici] = *gecici;

  auto adimlar = [&]() -> Sonuc<void> {
    if (auto s = yazici.yaz(icerik.data(), icerik.size()); !s) return s;
    // The host's file keeps the rights it had; a failure here only loses those rights.
    if (vardi) (void)::fchmod(yazici.fd(), eski.st_mode & 07777);
    if (auto s = yazici.diske_yaz(); !s) return s;
    if (auto s = yazici.kapat(); !s) return s;
    if (::rename(gecici_yol.c_str(), hedef->c_str()) != 0) return hata(son_os_hatasi());
    return {};
  };
  if (auto s = adimlar(); !s) {
    ::unlink(gecici_yol.c_str());
    return s;
  }
  // The rename is only durable once the folder itself is on the disk; its failure changes
  // nothing that a reader could see.
  const fs::path klasor = hedef->parent_path().empty() ? fs::path(".") : hedef->parent_path();
  if (const int dfd = ::open(klasor.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
    (void)::fsync(dfd);
    ::close(dfd);
  }
  return {};
}

}  // namespace lk
