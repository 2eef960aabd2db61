#pragma once
// What this layer asks of the operating system beyond portable POSIX. Each system defines it in
// platform_<system>.cpp beside this header (platform_linux.cpp here); a port to another system
// supplies that one file.
#include <string>

namespace lk {

// The system's own text for an error number ("No such file or directory"), without the number.
// Never fails: an unknown number gets the system's "Unknown error N".
std::string sistem_hata_aciklamasi(int hata_no);

}  // namespace lk
