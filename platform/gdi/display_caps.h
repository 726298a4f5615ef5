// Device contexts for the display as a whole, and what it can do. The program's display is a
// true-colour one; tests can make it a 256-colour palette device with the 20 colours the system
// reserves.
#pragma once

#include "platform/win/wintypes.h"

// GetDeviceCaps indices and RASTERCAPS bits.
constexpr int BITSPIXEL = 12;
constexpr int RASTERCAPS = 38;
constexpr int SIZEPALETTE = 104;
constexpr int NUMRESERVED = 106;
constexpr int RC_PALETTE = 0x0100;

enum class DisplayDevice { kTrueColour, kPalette256 };
// Also gives the palette device a fresh system palette.
void SetDisplayDevice(DisplayDevice device);
DisplayDevice GetDisplayDevice();

// For driver "DISPLAY" (any case) only, null for any other. An information context answers
// questions and draws nothing; a device context draws on the whole screen.
HDC CreateICA(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData);
HDC CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData);
// A memory context that draws into the bitmap selected into it; it starts with a 1 x 1 stock
// bitmap. The context given is only asked for its display; null means the screen.
HDC CreateCompatibleDC(HDC dc);
// Deletes a context made by one of the three above; FALSE for any other handle (a window's
// context goes back with ReleaseDC).
BOOL DeleteDC(HDC dc);
// Answers for any live context; 0 for an unknown index or a handle that is no context.
int GetDeviceCaps(HDC dc, int index);
