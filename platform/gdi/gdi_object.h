// Drawing objects: palettes, bitmaps and brushes share one handle kind, so that any of them can be
// deleted or selected through it. A palette or bitmap handle converts to it on its own; the way
// back is a static_cast.
#pragma once

#include "platform/win/wintypes.h"

struct HGDIOBJ__ {
  virtual ~HGDIOBJ__() = default;
};
struct HPALETTE__ : HGDIOBJ__ {};
struct HBITMAP__ : HGDIOBJ__ {};
struct HBRUSH__ : HGDIOBJ__ {};

// Deletes a palette or bitmap. One that is still selected into a context goes as well; the
// context falls back to its default one, so that no context keeps a deleted object. FALSE for a
// handle that is no live object, and for the stock objects.
BOOL DeleteObject(HGDIOBJ object);
// Selects a bitmap into a memory context; answers the bitmap it held before, or null when the
// context takes no bitmaps or the handle is no live bitmap. Palettes go through SelectPalette.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);

// The objects every context starts with.
constexpr int DEFAULT_PALETTE = 15;
HGDIOBJ GetStockObject(int index);  // null for any other index
