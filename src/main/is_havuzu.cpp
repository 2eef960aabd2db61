#include "main/is_havuzu.hpp"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#include "main/platform.hpp"
#include "ortak/os_hatasi.hpp"

namespace lk {

namespace {

using namespace std::chrono_literals;

// How long a worker waits for another job before it ends.
constexpr auto BOSTA_SURESI = 30s;

struct Havuz {
  std::mutex kilit;
  std::condition_variable uyandir;
  std::deque<std::function<void()>> kuyruk;
  std::size_t bosta = 0;  // workers waiting for a job
};

// Never destroyed: workers may still wait on it while the process exits.
Havuz& havuz() {
  static Havuz* h = new Havuz;
  return *h;
}

void isci(Havuz& h) {
  is_parcacigina_ad_ver("lk-is");
  std::unique_lock k(h.kilit);
  for (;;) {
    ++h.bosta;
    const bool geldi = h.uyandir.wait_for(k, BOSTA_SURESI, [&] { return !h.kuyruk.empty(); });
    --h.bosta;
    if (!geldi) return;
    auto is = std::move(h.kuyruk.front());
    h.kuyruk.pop_front();
    k.unlock();
    is();
    is = nullptr;  // what the job held goes now, not when the next one comes
    k.lock();
  }
}

}  // namespace

Sonuc<void> arka_planda(std::function<void()> is) {
  auto& h = havuz();
  std::lock_guard k(h.kilit);
  h.kuyruk.push_back(std::move(is));
  // Every queued job that no idle worker will take gets a thread of its own.
  if (h.bosta >= h.kuyruk.size()) {
    h.uyandir.notify_one();
    return {};
  }
  try {
    std::thread(isci, std::ref(h)).detach();
  } catch (const std::system_error& e) {
    h.kuyruk.pop_back();
    return hata("iş başlatılamadı: " + os_hata_metni(e.code()));
  }
  return {};
}

}  // namespace lk
