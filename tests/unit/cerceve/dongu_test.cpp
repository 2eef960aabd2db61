// The main-loop dispatch: a job always runs on the thread of the loop, never on its caller.
#include <glib.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "cerceve/uygulama.hpp"

namespace {

using lk::cerceve::ana_dongude;

// Runs the default context on this thread until `bitti` or 10 s have passed.
void dongu_calistir(const std::atomic<bool>& bitti) {
  const gint64 son = g_get_monotonic_time() + 10 * G_USEC_PER_SEC;
  while (!bitti && g_get_monotonic_time() < son) g_main_context_iteration(nullptr, FALSE);
}

TEST(AnaDongude, DongudenOnceIscininIsiDonguyuBekler) {
  const auto ana = std::this_thread::get_id();
  std::atomic<bool> calisti{false};
  std::thread::id nerede;
  std::thread isci([&] {
    ana_dongude([&] {
      nerede = std::this_thread::get_id();
      calisti = true;
    });
  });
  isci.join();
  // Nobody owns the context: the job must still be waiting, not done on the worker.
  EXPECT_FALSE(calisti);
  dongu_calistir(calisti);
  ASSERT_TRUE(calisti);
  EXPECT_EQ(nerede, ana);
}

TEST(AnaDongude, DonguIcindeHemenIscidenDonguninIpinde) {
  const auto ana = std::this_thread::get_id();
  GMainLoop* dongu = g_main_loop_new(nullptr, FALSE);
  std::thread::id isci_isi;
  bool hemen = false;
  std::thread isci;
  ana_dongude([&] {
    // Inside the loop now: a job from here runs before ana_dongude returns.
    bool calisti = false;
    ana_dongude([&] { calisti = true; });
    hemen = calisti;
    isci = std::thread([&] {
      ana_dongude([&] {
        isci_isi = std::this_thread::get_id();
        g_main_loop_quit(dongu);
      });
    });
  });
  const guint sinir = g_timeout_add_seconds(10, [](gpointer d) -> gboolean {
    g_main_loop_quit(static_cast<GMainLoop*>(d));
    return G_SOURCE_REMOVE;
  }, dongu);
  g_main_loop_run(dongu);
  g_source_remove(sinir);
  isci.join();
  g_main_loop_unref(dongu);
  EXPECT_TRUE(hemen);
  EXPECT_EQ(isci_isi, ana);
}

}  // namespace
