#pragma once
// The worker threads of the background commands. A job goes to an idle worker when there is
// one, otherwise to a new thread; workers that stay idle for a while end. Jobs never run on
// the calling thread, so the main thread keeps serving the window while they block.
#include <functional>

#include "ortak/sonuc.hpp"

namespace lk {

// Hands `is` to a worker and returns at once. `is` must not throw. Fails, without running
// it, with "iş başlatılamadı: <cause>" when no worker is idle and no thread can be started.
Sonuc<void> arka_planda(std::function<void()> is);

}  // namespace lk
