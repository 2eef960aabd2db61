#include "sistem/platform.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "ortak/os_hatasi.hpp"

namespace lk {

Sonuc<std::filesystem::path> calistirilabilir_yolu() {
  std::string tampon(256, '\0');
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", tampon.data(), tampon.size());
    if (n < 0) return hata(son_os_hatasi());
    if (static_cast<std::size_t>(n) < tampon.size()) {
      tampon.resize(static_cast<std::size_t>(n));
      return std::filesystem::path(tampon);
    }
    tampon.resize(tampon.size() * 2);  // may have been cut short: try a larger buffer
  }
}

int kapanan_boru(int uclar[2]) { return ::pipe2(uclar, O_CLOEXEC); }

int yalniz_standart_akislar(posix_spawn_file_actions_t* eylemler, short&) {
  // Linux has no "close on exec by default" spawn flag: close everything above the three
  // standard streams in the child, whatever a library of ours opened without O_CLOEXEC.
  return ::posix_spawn_file_actions_addclosefrom_np(eylemler, 3);
}

}  // namespace lk
