#include "platform/ddraw/argb_kernels.h"

#include <cstring>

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

void ConvertRowByPairs(const std::uint32_t* pairs, const BYTE* in, DWORD width, std::uint32_t* out) {
  DWORD x = 0;
  for (; x + 2 <= width; x += 2) {
    const std::uint32_t index = in[x] | static_cast<std::uint32_t>(in[x + 1]) << 8;  // one 16-bit load
    std::memcpy(out + x, pairs + 2 * index, 2 * sizeof(std::uint32_t));
  }
  // An odd last index is the first of a pair.
  if (x < width) out[x] = pairs[2 * in[x]];
}
