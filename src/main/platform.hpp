#pragma once
// What this layer asks of the operating system beyond portable POSIX. Each system defines it in
// platform_<system>.cpp beside this header (platform_linux.cpp here); a port to another system
// supplies that one file.

namespace lk {

// Names the calling thread for debuggers and process listings (at most 15 bytes are kept).
// A name the system refuses changes nothing else.
void is_parcacigina_ad_ver(const char* ad);

}  // namespace lk
