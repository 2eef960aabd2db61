// The platform's own call for the swap; the only one of its kind in this layer.
#include "ortak/takas.hpp"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>

#include "ortak/os_hatasi.hpp"

namespace lk {

Sonuc<void> yerlerini_degistir(const std::filesystem::path& a, const std::filesystem::path& b) {
#if defined(__linux__)
  if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0) return {};
  return hata(son_os_hatasi());
#elif defined(__APPLE__)
  if (::renamex_np(a.c_str(), b.c_str(), RENAME_SWAP) == 0) return {};
  return hata(son_os_hatasi());
#else
  (void)a;
  (void)b;
  return hata(os_hata_metni(ENOTSUP));
#endif
}

}  // namespace lk
