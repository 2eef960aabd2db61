#pragma once
// The plugin package that the executable carries: a .ccx placed into its read-only data at
// build time (eklenti/ packed, or the file named by GOMULU_PAKET_DOSYASI).
#include "ortak/baytlar.hpp"

namespace lk {

// The package bytes; constant-initialised, so it is usable at any time, even during the
// start-up of other static objects.
extern const BaytGorunumu GOMULU_PAKET;

}  // namespace lk
