#include "cerceve/ayarlar.hpp"

namespace lk::cerceve {

// kopru.js as it is, carried by the build (gomulu_dosya in src/cerceve/CMakeLists.txt); the
// page tool hashes the same file for the content security policy.
extern const std::string_view KOPRU_BETIGI;

std::string_view kopru_betigi() { return KOPRU_BETIGI; }

}  // namespace lk::cerceve
