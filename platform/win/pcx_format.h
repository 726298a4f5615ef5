// PCX pictures as both picture loaders read them: a 128-byte header, the run-length coded rows,
// and 768 bytes of palette at the end. In the code a byte with its two top bits set repeats the
// byte after it (its low six bits) times, any other byte is one pixel. The rows follow each other
// with no break in the code, each of bytesPerLine decoded bytes.
#pragma once

#include <cstddef>
#include <span>

#include "platform/win/wintypes.h"

constexpr DWORD kPcxHeaderBytes = 128;
constexpr DWORD kPcxPaletteBytes = 768;

// The picture's sides and its decoded row length, as the header gives them (unchecked).
struct PcxSizes {
  int width;
  int height;
  int bytesPerLine;
};
PcxSizes PcxSizesOf(const BYTE (&header)[kPcxHeaderBytes]);

// Decodes `height` rows. The first `kept` bytes of row r go to out + r * pitch; the rest of the row
// and any run that crosses its end are dropped, so nothing lands outside those bytes. FALSE when
// the code ends before the last row is complete; with out null it only checks.
BOOL DecodePcxRuns(std::span<const BYTE> coded, int height, int bytesPerLine, int kept, BYTE* out,
                   std::ptrdiff_t pitch);
