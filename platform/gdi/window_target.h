// Drawing on the display's window for one of ours. Only the drawing layer's own sources include
// this; each display's backend folder defines it (sdl/ on Linux, windows/ on Windows).
#pragma once

#include <memory>

#include "platform/gdi/device_context.h"

namespace gdi {

// A target on the window as the display shows it, which shows what was drawn when the drawing
// ends; null when the window has none there (a window of the scripted event source), and the
// drawing then goes to the memory screen.
std::unique_ptr<DrawTarget> DisplayWindowTarget(HWND hwnd);

// Where a window's client area lies in its top-level window's, whose system window is the one a
// drawing on it goes into, and its size.
struct ClientPlace {
  POINT offset;
  SIZE size;
};
ClientPlace ClientPlaceInTopLevel(HWND hwnd);

}  // namespace gdi
