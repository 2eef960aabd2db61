#pragma once
// The page's commands and the run-event handler of the windowed run.
#include "cerceve/uygulama.hpp"

namespace lk {

// Takes one call of the page. Quick commands answer through `cagri.yanit` before returning;
// background commands move `cagri.yanit` to a worker and answer from there (the framework hands
// the answer to the main loop). Returns false for an unknown name, leaving the call unanswered:
// the framework then rejects it with its not-found text.
bool komut_dagit(cerceve::KomutCagrisi& cagri);

// Gets every run event after the framework's own handling; acts only on the open-URL request.
void olay_isle(const cerceve::UygulamaTutamaci& uygulama, const cerceve::CalismaOlayi& olay);

}  // namespace lk
