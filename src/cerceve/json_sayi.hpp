#pragma once
// Whole numbers in the page's arguments. Parsed text holds "3" as an unsigned number, a value
// built in code may hold it as a signed one; both count, a fraction or a negative does not.
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace lk::cerceve {

inline std::optional<std::uint64_t> dogal_sayi(const nlohmann::json& d,
                                               std::uint64_t en_cok = std::numeric_limits<std::uint64_t>::max()) {
  std::optional<std::uint64_t> n;
  if (d.is_number_unsigned()) n = d.get<std::uint64_t>();
  if (d.is_number_integer() && !d.is_number_unsigned() && d.get<std::int64_t>() >= 0) {
    n = static_cast<std::uint64_t>(d.get<std::int64_t>());
  }
  if (n && *n > en_cok) return std::nullopt;
  return n;
}

}  // namespace lk::cerceve
