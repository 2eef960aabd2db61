#pragma once
// The one result type of the system: a value, or the Turkish message the user will see.
#include <expected>
#include <string>
#include <utility>

namespace lk {

template <class T>
using Sonuc = std::expected<T, std::string>;

// Shorthand for returning a message: `return hata("PS.json okunamadı: " + neden);`
inline std::unexpected<std::string> hata(std::string mesaj) {
  return std::unexpected<std::string>(std::move(mesaj));
}

}  // namespace lk
