// The main-loop dispatch: the one way other threads hand work to the GTK thread.
#include <glib.h>

#include "cerceve/uygulama.hpp"

namespace lk::cerceve {

void ana_dongude(std::function<void()> is) {
  GMainContext* ana = g_main_context_default();
  // Only the thread that runs the loop owns the context while the loop runs: the job can run
  // there at once. Everyone else queues it, also before the loop has started and after it has
  // ended, when g_main_context_invoke would take the free context and run the job on the
  // calling worker.
  if (g_main_context_is_owner(ana)) {
    is();
    return;
  }
  using Is = std::function<void()>;
  GSource* kaynak = g_idle_source_new();
  g_source_set_priority(kaynak, G_PRIORITY_DEFAULT);
  g_source_set_callback(
      kaynak,
      [](gpointer v) -> gboolean {
        (*static_cast<Is*>(v))();
        return G_SOURCE_REMOVE;
      },
      new Is(std::move(is)), [](gpointer v) { delete static_cast<Is*>(v); });
  g_source_attach(kaynak, ana);
  g_source_unref(kaynak);
}

}  // namespace lk::cerceve
