#pragma once
// Byte buffers: owned (a downloaded or prepared package) and borrowed (read in place).
#include <cstdint>
#include <span>
#include <vector>

namespace lk {

using Baytlar = std::vector<std::uint8_t>;
using BaytGorunumu = std::span<const std::uint8_t>;

}  // namespace lk
