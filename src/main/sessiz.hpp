#pragma once
// The two runs without a window.

namespace lk {

// The login agent's run ("--sessiz"): updates the installed plugin quietly. Always returns.
void sessiz_guncelle();

// The windowless installation ("--pkg"). Always returns.
void paket_sonrasi_kur();

}  // namespace lk
