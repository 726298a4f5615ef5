#include "platform/ddraw/argb_kernels.h"

#include <bit>
#include <cstring>

// The table and the loads below are laid out for little-endian words: index bytes read as one word
// give the first index in its low bits, and a pair's first pixel comes first in memory.
static_assert(std::endian::native == std::endian::little);

// Two neighbouring indices give both pixels with one 8-byte load from a table of every pair.
void BuildArgbPairs(const ArgbTable& table, std::uint32_t* pairs) {
  for (std::uint32_t second = 0; second < 256; ++second) {
    std::uint32_t* row = pairs + 2 * (second << 8);
    for (std::uint32_t first = 0; first < 256; ++first) {
      row[2 * first] = table[first];
      row[2 * first + 1] = table[second];
    }
  }
}

// Eight indices are read at once and taken apart into four pairs, which keeps the loads of the
// indices off the load ports that the table lookups need.
void ConvertRowByPairs(const std::uint32_t* pairs, const BYTE* in, DWORD width, std::uint32_t* out) {
  DWORD x = 0;
  for (; x + 8 <= width; x += 8) {
    std::uint64_t eight;
    std::memcpy(&eight, in + x, sizeof eight);
    // Spelt out: the optimiser keeps a loop over the four as a loop, with shifts by a register.
    const std::uint64_t first = eight & 0xFFFFu;
    const std::uint64_t second = eight >> 16 & 0xFFFFu;
    const std::uint64_t third = eight >> 32 & 0xFFFFu;
    const std::uint64_t fourth = eight >> 48;
    std::memcpy(out + x, pairs + 2 * first, 2 * sizeof(std::uint32_t));
    std::memcpy(out + x + 2, pairs + 2 * second, 2 * sizeof(std::uint32_t));
    std::memcpy(out + x + 4, pairs + 2 * third, 2 * sizeof(std::uint32_t));
    std::memcpy(out + x + 6, pairs + 2 * fourth, 2 * sizeof(std::uint32_t));
  }
  for (; x + 2 <= width; x += 2) {
    const std::uint32_t index = in[x] | static_cast<std::uint32_t>(in[x + 1]) << 8;
    std::memcpy(out + x, pairs + 2 * index, 2 * sizeof(std::uint32_t));
  }
  // An odd last index is the first of a pair.
  if (x < width) out[x] = pairs[2 * in[x]];
}
