// What cursor and icon handles point at. Only the window system and its event sources look inside.
#pragma once

#include <span>
#include <vector>

#include "platform/win/window.h"

struct HICON__ {};
struct HCURSOR__ {};

namespace winsys {

// One picture serves as either: a cursor is an icon with a hot spot.
struct IconObject : HICON__, HCURSOR__ {
  struct Picture {
    int width = 0;
    int height = 0;
    std::vector<BYTE> rgba;   // width * height * 4, top row first
  };
  // The picture where one size serves: a cursor's only one, an icon's at the standard size.
  int width = 0;
  int height = 0;
  POINT hotSpot{};
  std::vector<BYTE> rgba;
  std::vector<Picture> sizes;  // an icon's every picture, for a place that offers the desktop several
  bool isCursor = false;
  int systemCursor = 0;       // nonzero: one of the system's own (IDC_*), drawn by the display
  std::vector<BYTE> png;      // the resource bytes it was read from
};

inline IconObject* IconOf(HICON icon) { return icon ? static_cast<IconObject*>(icon) : nullptr; }
inline IconObject* IconOf(HCURSOR cursor) { return cursor ? static_cast<IconObject*>(cursor) : nullptr; }

// Decodes one of a resource's pictures into `into`'s size and pixels; false, and `into`
// unchanged, for bytes that are no PNG of at least one pixel.
bool DecodePicture(std::span<const BYTE> bytes, IconObject::Picture& into);

// The pointer's shape and display count back to the start: the arrow, shown.
void ResetCursor();

}  // namespace winsys
