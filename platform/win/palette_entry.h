// One colour of a palette: red, green, blue and flags. The display's palettes and the drawing
// layer's logical palettes share it.
#pragma once

#include "platform/win/wintypes.h"

struct PALETTEENTRY {
  BYTE peRed;
  BYTE peGreen;
  BYTE peBlue;
  BYTE peFlags;
};
static_assert(sizeof(PALETTEENTRY) == 4);
using LPPALETTEENTRY = PALETTEENTRY*;
