#include "sistem/kurulum_yollari.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "ortak/ev.hpp"

namespace lk {
namespace {

// The permission bits alone can say yes while the user still may not write (ACLs, a
// read-only mount, another owner), so the probe file settles it. The probe is made new or not
// at all: whatever already holds its name (a file, or a link that anyone with rights in the
// folder could plant to make us empty another file) is left alone, and the folder is then not
// chosen. Only the file this call made is deleted.
bool yazilabilir_mi(const std::filesystem::path& klasor) {
  struct stat st;
  if (::stat(klasor.c_str(), &st) != 0) return false;
  if ((st.st_mode & 0222) == 0) return false;
  const std::filesystem::path deneme = klasor / YAZMA_DENEMESI;
  const int fd = ::open(deneme.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  struct stat acilan, yerinde;
  if (::fstat(fd, &acilan) == 0 && ::lstat(deneme.c_str(), &yerinde) == 0 && acilan.st_dev == yerinde.st_dev &&
      acilan.st_ino == yerinde.st_ino) {
    ::unlink(deneme.c_str());  // a probe left behind is harmless; its failure changes nothing
  }
  ::close(fd);
  return true;
}

}  // namespace

Sonuc<KurulumYollari> kurulum_yollari(const std::filesystem::path& uygulamalar) {
  const auto home = ev_klasoru();
  if (!home) return hata(home.error());
  const std::filesystem::path& ev = *home;

  const std::filesystem::path klasor =
      yazilabilir_mi(uygulamalar) ? uygulamalar : ev / "Applications";
  std::string gorev_dosyasi = "Library/LaunchAgents/";
  gorev_dosyasi += GOREV_ETIKETI;
  gorev_dosyasi += ".plist";
  return KurulumYollari{klasor / UYGULAMA_PAKETI_ADI, ev / gorev_dosyasi};
}

}  // namespace lk
