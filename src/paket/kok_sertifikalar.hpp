#pragma once
// The root certificates the HTTPS client trusts, built into the executable: Debian's
// ca-certificates bundle, followed by the certificates of the PEM file named by the build
// setting EK_KOK_SERTIFIKA when there is one. Nothing else is trusted: not the system's
// certificate folder, not a file named in the environment.
#include <string_view>

namespace lk {

// PEM text of every trusted root certificate.
extern const std::string_view KOK_SERTIFIKALAR;

}  // namespace lk
