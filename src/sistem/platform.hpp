#pragma once
// What this layer asks of the operating system beyond portable POSIX. Each system defines it in
// platform_<system>.cpp beside this header (platform_linux.cpp here); a port to another system
// supplies that one file.
#include <spawn.h>

#include <filesystem>

#include "ortak/sonuc.hpp"

namespace lk {

// The running executable's path as the system reports it, not resolved or made canonical any
// further. Fails with the system's error text.
Sonuc<std::filesystem::path> calistirilabilir_yolu();

// A pipe whose two ends are closed on exec from birth, as pipe() reports: 0, or -1 with errno.
int kapanan_boru(int uclar[2]);

// Makes a spawn hand the child no descriptor of ours but the three standard streams and what
// the file actions put there, through the file actions or the attribute flags, whichever this
// system offers. Returns 0 or an error number, as the posix_spawn calls do.
int yalniz_standart_akislar(posix_spawn_file_actions_t* eylemler, short& bayraklar);

}  // namespace lk
