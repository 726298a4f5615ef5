// The windowed drawing backend's view of the display: whether the optional WinG library is there
// and in use, the row order of device-independent bitmaps, and how colour tables are read. Decided
// once, before any windowed surface or palette is made.
#pragma once

#include <string>

#include "platform/gdi/dib.h"
#include "platform/win/wintypes.h"

class CDibG;

constexpr int DIB_BOTTOM_UP = 1;  // picture row 0 is the last row in memory
constexpr int DIB_TOP_DOWN = 2;   // picture row 0 is the first row in memory

// The library's entry points, in the order they are looked up.
struct WinGEntryPoints {
  HDC (*WinGCreateDC)();
  HBITMAP (*WinGCreateBitmap)(HDC dc, const BITMAPINFO* info, void** bits);
  void* (*WinGGetDIBPointer)(HBITMAP bitmap, BITMAPINFO* info);
  BOOL (*WinGRecommendDIBFormat)(BITMAPINFO* info);
  UINT (*WinGGetDIBColorTable)(HDC dc, UINT first, UINT count, RGBQUAD* colours);
  UINT (*WinGSetDIBColorTable)(HDC dc, UINT first, UINT count, const RGBQUAD* colours);
  BOOL (*WinGBitBlt)(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY);
  BOOL (*WinGStretchBlt)(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                         int sourceWidth, int sourceHeight);
  HBRUSH (*WinGCreateHalftoneBrush)(HDC dc, COLORREF colour, int dither);
  HPALETTE (*WinGCreateHalftonePalette)();
};

// A bitmap information header with room for the full colour table: 256 (blue, green, red, 0)
// entries, or 256 16-bit palette indices in the first half.
struct DibInfoBlock {
  BITMAPINFOHEADER header;
  RGBQUAD colours[256];
};
using SharedRGBInfoBlock = DibInfoBlock;
struct SharedIndexInfoBlock {
  BITMAPINFOHEADER header;
  WORD indices[256];  // index i in word i
};

struct DisplayFormatStateData {
  int wingInUse = 0;  // the probe got WinG's device context and a recommended format
  int rowOrder = DIB_BOTTOM_UP;
  int colourUse = DIB_RGB_COLORS;
  int loadTried = 0;
  int loaded = 0;  // the library and all ten entry points are there
  HMODULE library = nullptr;
  HDC wingDC = nullptr;
  WinGEntryPoints entries{};
  SharedRGBInfoBlock SharedRGBInfo{};
  SharedIndexInfoBlock SharedIndexInfo = IdentityIndexInfo();
  CDibG* selectedSurface = nullptr;
  HBITMAP defaultBitmap = nullptr;

  static SharedIndexInfoBlock IdentityIndexInfo() {
    SharedIndexInfoBlock block{};
    for (int i = 0; i < 256; ++i) block.indices[i] = static_cast<WORD>(i);
    return block;
  }
};

extern DisplayFormatStateData DisplayFormatState;

constexpr const char* kWinGLibraryName = "WING32.DLL";

// Loads the library the first time and answers that first result ever after. A message that is
// not null is left for the library in the system profile ("WinG", "ProfileMessage").
BOOL LoadWinG(const char* message);
// Resets the state, lets LoadWinG try the library (unless noWinG), takes WinG's row order (or the
// forced one) when WinG can be used, and reads colour tables as palette indices on a palette
// display and as RGB values otherwise.
void ProbeDIBFormat(const std::string& message, BOOL noWinG, int forcedRowOrder);
