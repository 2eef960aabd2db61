#pragma once
// The dispatcher and the run-event handling behind komut_dagit and olay_isle, with the answer,
// the settings, the flag and the emission passed in, so that they run without a window.
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "cerceve/uygulama.hpp"
#include "main/komut_ayarlari.hpp"

namespace lk {

// Takes the call when its name is one of the eight commands (byte-exact) and returns true;
// `cevap` is then called exactly once: before returning for durum, photoshop_acik,
// photoshop_baslat and baglanti (also with the framework's argument error), later from a
// worker for hazirla, kur, kaldir and photoshop_kapat. Returns false, calling nothing, for any
// other name. hazirla and kur find Hazir in `cagri.durumlar`.
bool komut_isle(const cerceve::KomutCagrisi& cagri, Cevap cevap, const KomutAyarlari& ayarlar = {});

// Acts on the open-URL request only: at the first URL whose scheme (RFC 3986, compared without
// regard to case; URLs without one are skipped) is "lumikarta-sarnilova", sets `bayrak` and
// calls `yay` once; later URLs of the request are not looked at.
void olay_isle_ile(const cerceve::CalismaOlayi& olay, std::atomic<bool>& bayrak, const std::function<void()>& yay);

}  // namespace lk
