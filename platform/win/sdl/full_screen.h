// Windows over one whole display. On X such a window is a borderless one at the display's place
// and size that asks the window manager to keep it full screen and above the rest, in the
// window-manager state it holds before it is first shown. SDL's own full-screen windows take a
// tenth of a second to show and another to go, twice that when a renderer is made for them, and
// SDL may switch a monitor's mode for them; a screen saver must start and end at once and never
// touch a mode. Elsewhere than on X, SDL's desktop full screen is used, which changes no mode.
#pragma once

#include <SDL.h>

#include "platform/win/monitor_layout.h"

// Over the monitor at `monitor` (in the screen's pixels); hidden until shown; null when SDL cannot
// make it.
SDL_Window* CreateFullScreenWindow(const char* title, const ScreenArea& monitor, Uint32 extraFlags);
// The window over another monitor, or over the same one at its new size.
void MoveFullScreenWindow(SDL_Window* window, const ScreenArea& monitor);
// For a window that was just shown: asks the window manager for the full-screen state again.
// SDL makes a window anew behind the same handle when a renderer needs another kind of window,
// and the new one starts without the state.
void KeepFullScreen(SDL_Window* window);
// Lets the X server paint the window black wherever it is exposed, so that nothing else has to
// draw it; false where the display is not X's.
bool LetTheServerPaintItBlack(SDL_Window* window);
