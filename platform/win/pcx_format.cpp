/*
 * Reads the picture's sides from a PCX header and expands its run-length coded rows, or merely
 * checks that the code is long enough.
 */
#include "platform/win/pcx_format.h"

#include <algorithm>
#include <cstring>

#include "platform/win/little_endian.h"

PcxSizes PcxSizesOf(const BYTE (&header)[kPcxHeaderBytes]) {
  // The header stores inclusive corners, hence the + 1: 0 to 319 is 320 wide.
  return {LittleEndianInt16(header + 8) - LittleEndianInt16(header + 4) + 1,
          LittleEndianInt16(header + 10) - LittleEndianInt16(header + 6) + 1, LittleEndianInt16(header + 66)};
}

BOOL DecodePcxRuns(std::span<const BYTE> coded, int height, int bytesPerLine, int kept, BYTE* out,
                   std::ptrdiff_t pitch) {
  std::size_t at = 0;
  for (int row = 0; row < height; ++row) {
    BYTE* line = out != nullptr ? out + row * pitch : nullptr;
    int x = 0;  // decoded bytes of this row so far
    while (x < bytesPerLine) {
      if (at >= coded.size()) return FALSE;
      const BYTE b = coded[at++];
      int run = 1;
      BYTE value = b;
      // For example C5 07 gives five bytes of 07. A run of zero (C0) adds nothing but still uses
      // up two bytes.
      if ((b & 0xC0) == 0xC0) {
        if (at >= coded.size()) return FALSE;
        run = b & 0x3F;
        value = coded[at++];
      }
      if (line != nullptr && x < kept) std::memset(line + x, value, static_cast<std::size_t>(std::min(run, kept - x)));
      x += run;
    }
  }
  return TRUE;
}
