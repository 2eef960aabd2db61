#pragma once
// The one result type of the system: a value, or the Turkish message the user will see.
// A result that nobody looks at is a failure that nobody sees, so dropping one is a compile
// error; where ignoring it is deliberate, the caller says so with `(void)`.
#include <expected>
#include <string>
#include <utility>

namespace lk {

// `H` is the message text everywhere but where a caller needs the parts of a failure (a cause
// without the prefix, a stage); such an error type says how it reads as a message.
template <class T, class H = std::string>
class [[nodiscard]] Sonuc : public std::expected<T, H> {
 public:
  using std::expected<T, H>::expected;
  using std::expected<T, H>::operator=;
};

// Shorthand for returning a message: `return hata("PS.json okunamadı: " + neden);`
inline std::unexpected<std::string> hata(std::string mesaj) {
  return std::unexpected<std::string>(std::move(mesaj));
}

}  // namespace lk
