#pragma once
// What the package sources hand over: a prepared package and the version endpoint's answer.
#include <cstddef>
#include <optional>
#include <string>

#include "ortak/baytlar.hpp"

namespace lk {

// The package to install: the ZIP bytes and the version its manifest declares.
struct Paket {
  Baytlar veri;
  std::string surum;
};

// The version endpoint's answer, each text exactly as the server sent it.
struct SunucuSurumu {
  std::string surum;                  // newest version
  std::string adres;                  // where to download it ("ccx", else "mac")
  std::optional<std::string> sha256;  // expected lower-case hex digest, when the server names one
};

// The largest package accepted: 30 MiB.
inline constexpr std::size_t PAKET_SINIRI = 31'457'280;

// The longest answer of the version endpoint that is read: 1 MiB (a real one is a few hundred
// bytes; without a limit an endless answer would grow until memory ran out).
inline constexpr std::size_t SURUM_YANITI_SINIRI = 1'048'576;

}  // namespace lk
