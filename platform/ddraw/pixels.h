// Pixel loops over 8-bit surface memory. Areas are given by their first byte, their row distance
// and their size; callers have checked that every area lies inside its surface.
#pragma once

#include <cstdint>

#include "platform/win/wintypes.h"

struct PixelArea {
  BYTE* first;
  LONG pitch;
  DWORD width;
  DWORD height;
};

struct ConstPixelArea {
  const BYTE* first;
  LONG pitch;
  DWORD width;
  DWORD height;
};

// A range of palette indices that a colour key covers; empty when low > high.
struct KeyRange {
  DWORD low;
  DWORD high;
};

void FillPixels(const PixelArea& area, BYTE index);
// Copies source to the same-sized area. Source and area must not overlap.
void CopyPixels(const PixelArea& area, const ConstPixelArea& source);
// The same, leaving the area's pixel wherever the source pixel lies inside the key.
void CopyPixelsSourceKeyed(const PixelArea& area, const ConstPixelArea& source, KeyRange key);
// The same, writing only over area pixels that lie inside the key.
void CopyPixelsDestKeyed(const PixelArea& area, const ConstPixelArea& source, KeyRange key);
// Scales source to the area nearest-neighbour (sizes may differ), with an optional source key.
void StretchPixels(const PixelArea& area, const ConstPixelArea& source, const KeyRange* sourceKey);
