// What the SDL display backend needs from the window system. Only code inside platform/ includes
// this header.
#pragma once

#include <SDL.h>

#include <functional>

#include "platform/win/wintypes.h"

// The SDL window behind a top-level window (or behind the top-level window a child lies in);
// null when the window is unknown or the SDL event source is not the one in use.
SDL_Window* SdlWindowFromHwnd(HWND hwnd);
// Whether the window lies over the whole of its display, as the program's full-screen windows do.
bool SdlWindowCoversItsDisplay(SDL_Window* window);
// Whether the program draws into a preview: a lent window smaller than its monitor. A preview
// plays no sound.
bool SdlDrawsIntoPreview();
// Called whenever the window's contents were lost on the screen (exposed) and must be shown again,
// before the window gets its WM_PAINT. An empty function removes it; it goes with the window.
void SetSdlPaintHandler(HWND hwnd, std::function<void()> handler);
