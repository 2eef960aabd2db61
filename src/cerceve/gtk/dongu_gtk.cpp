// The main-loop dispatch: the one way other threads hand work to the GTK thread.
#include <glib.h>

#include "cerceve/uygulama.hpp"

namespace lk::cerceve {

void ana_dongude(std::function<void()> is) {
  using Is = std::function<void()>;
  auto* kutu = new Is(std::move(is));
  // Runs at once when the calling thread owns (or can take) the default context; otherwise the
  // loop picks it up.
  g_main_context_invoke_full(
      nullptr, G_PRIORITY_DEFAULT,
      [](gpointer v) -> gboolean {
        (*static_cast<Is*>(v))();
        return G_SOURCE_REMOVE;
      },
      kutu, [](gpointer v) { delete static_cast<Is*>(v); });
}

}  // namespace lk::cerceve
