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
// read-only mount, another owner), so the probe file settles it.
bool yazilabilir_mi(const std::filesystem::path& klasor) {
  struct stat st;
  if (::stat(klasor.c_str(), &st) != 0) return false;
  if ((st.st_mode & 0222) == 0) return false;
  const std::filesystem::path deneme = klasor / YAZMA_DENEMESI;
  const int fd = ::open(deneme.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  ::unlink(deneme.c_str());  // a probe left behind is harmless; its failure changes nothing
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
