#include "paket/adresler.hpp"

// The build passes the addresses in; a missing one is a build fault, not a run-time one.
#if !defined(LK_SURUM_ADRESI) || !defined(LK_SITE_ADRESI)
#error "LK_SURUM_ADRESI and LK_SITE_ADRESI come from the build (src/paket/istemci.cmake)"
#endif

namespace lk {

const std::string_view SURUM_ADRESI = LK_SURUM_ADRESI;
const std::string_view SITE_ADRESI = LK_SITE_ADRESI;
const std::string_view INDIRME_ONEKI = LK_SITE_ADRESI "landing-assets/indir/";

}  // namespace lk
