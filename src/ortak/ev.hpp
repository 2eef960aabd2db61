#pragma once
// The user's home folder, the one place the system reads HOME.
#include <filesystem>

#include "ortak/sonuc.hpp"

namespace lk {

// HOME as a path. Fails with "HOME bulunamadı" when it is not set, not valid UTF-8 or a
// relative path (an empty HOME is taken as it is).
Sonuc<std::filesystem::path> ev_klasoru();

}  // namespace lk
