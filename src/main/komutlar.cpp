#include "main/komutlar.hpp"

namespace lk {

bool komut_dagit(cerceve::KomutCagrisi&) { return false; }

void olay_isle(const cerceve::UygulamaTutamaci&, const cerceve::CalismaOlayi&) {}

}  // namespace lk
