#pragma once
// The maker's addresses, fixed when the executable is built (CMake cache variables
// SURUM_ADRESI and SITE_ADRESI).
#include <string_view>

namespace lk {

// The version endpoint, "https://<api host>/api/eklenti/surum".
extern const std::string_view SURUM_ADRESI;
// The web site root, "https://<web host>/".
extern const std::string_view SITE_ADRESI;
// Where packages may be downloaded from: SITE_ADRESI + "landing-assets/indir/".
extern const std::string_view INDIRME_ONEKI;

}  // namespace lk
