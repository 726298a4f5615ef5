// Device contexts for asking what the display can do. The program's display is a true-colour one;
// tests can make it a 256-colour palette device with the 20 colours the system reserves.
#pragma once

#include "platform/win/wintypes.h"

// GetDeviceCaps indices and RASTERCAPS bits.
constexpr int BITSPIXEL = 12;
constexpr int RASTERCAPS = 38;
constexpr int SIZEPALETTE = 104;
constexpr int NUMRESERVED = 106;
constexpr int RC_PALETTE = 0x0100;

enum class DisplayDevice { kTrueColour, kPalette256 };
void SetDisplayDevice(DisplayDevice device);
DisplayDevice GetDisplayDevice();

// An information context for the display (driver "DISPLAY"), or null for any other driver.
HDC CreateICA(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData);
BOOL DeleteDC(HDC dc);
int GetDeviceCaps(HDC dc, int index);
