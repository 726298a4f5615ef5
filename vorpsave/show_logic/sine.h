// The show's sine table: 2048 steps per turn, 16.16 fixed point.
#pragma once

#include <array>
#include <cstdint>

using SineTable = std::array<std::int32_t, 2048>;

// Fills the table the way the show always has: the angle steps by the single-precision constant
// 2*pi/2048 and sums in double precision, and each value is truncated toward zero. The rounding of
// that step makes a few entries one closer to zero than an exact table; the look of the background
// depends on it, so it is kept.
void BuildSineTable(SineTable& table);

inline std::int32_t SineOf(const SineTable& table, std::int32_t angle) {
  return table[static_cast<std::uint32_t>(angle) & 0x7FF];
}
inline std::int32_t CosineOf(const SineTable& table, std::int32_t angle) {
  return table[(static_cast<std::uint32_t>(angle) + 512u) & 0x7FF];
}
