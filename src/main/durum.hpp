#pragma once
// The state the page's commands share in the windowed run.
#include <atomic>
#include <mutex>
#include <optional>

#include "paket/paket.hpp"

namespace lk {

// The prepared package: empty until the first preparation has finished. The lock is held only
// to replace or copy the package, never across a job or a wait.
struct Hazir {
  std::mutex kilit;
  std::optional<Paket> paket;
};

// Set once the application was opened with a URL of its scheme; never cleared.
inline std::atomic<bool> GUNCELLE_KIPI{false};

}  // namespace lk
