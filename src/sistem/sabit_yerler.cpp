/*
 * Gives UYGULAMALAR_KLASORU whatever LK_UYGULAMALAR_KLASORU holds at compile time.
 */
#include "sistem/sabit_yerler.hpp"

namespace lk {

const std::string_view UYGULAMALAR_KLASORU = LK_UYGULAMALAR_KLASORU;

}  // namespace lk
