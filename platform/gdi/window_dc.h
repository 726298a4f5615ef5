// Device contexts of windows and of the screen. A window of the SDL event source draws on its SDL
// window, which shows each drawing at once; any other window draws on the memory screen
// (memory_screen.h) at its place there, clipped to its client area. The screen's own context
// draws on the whole memory screen.
#pragma once

#include "platform/win/wintypes.h"

// The window that stands for the whole screen; its context is the screen's.
HWND GetDesktopWindow();
// The client-area context of the window; null gives the screen's. Null for a handle that is no
// window.
HDC GetDC(HWND hwnd);
// Gives a context from GetDC back: 1 when it was one of the window's, 0 otherwise.
int ReleaseDC(HWND hwnd, HDC dc);
// Makes BeginPaint and EndPaint hand out and take back these contexts (the framework's paint
// bracket does it before its first paint).
void UseWindowContextsForPainting();
