/*
 * Runs `id -u` through the runner and returns its trimmed output, or empty text on failure.
 */
#include "sistem/kullanici_kimligi.hpp"

#include "ortak/metin.hpp"
#include "ortak/utf8.hpp"
#include "sistem/calistirici.hpp"

namespace lk {

std::string kullanici_kimligi() {
  const auto id = calistir("id", {"-u"}, Akislar::yakala);
  if (!id) return {};
  return std::string(bosluk_kirp(utf8_kayipli(id->cikti)));
}

}  // namespace lk
