/*
 * Turns rows of palette indices into 32-bit pixels in two steps: BuildArgbTable must have filled
 * the table before ConvertToArgb looks indices up in it.
 */
#include "platform/ddraw/palette_table.h"

void BuildArgbTable(const PALETTEENTRY* entries, ArgbTable& table) {
  for (int i = 0; i < 256; ++i) {
    const PALETTEENTRY& e = entries[i];
    // Red 1, green 2, blue 3 give 0xFF010203.
    table[i] = 0xFF000000u | (static_cast<std::uint32_t>(e.peRed) << 16) |
               (static_cast<std::uint32_t>(e.peGreen) << 8) | e.peBlue;
  }
}

void ConvertToArgb(const BYTE* source, LONG sourcePitch, DWORD width, DWORD height,
                   const ArgbTable& table, std::uint32_t* target, std::size_t targetPitch) {
  for (DWORD row = 0; row < height; ++row) {
    const BYTE* in = source + static_cast<std::ptrdiff_t>(row) * sourcePitch;
    // Both pitches count bytes, hence the byte pointer.
    auto* out = reinterpret_cast<std::uint32_t*>(reinterpret_cast<BYTE*>(target) + row * targetPitch);
    for (DWORD x = 0; x < width; ++x) out[x] = table[in[x]];  // no branch: one load, one store
  }
}
