// Device-independent bitmaps: the information header and colour entries that describe 8-bit
// pictures, and how a colour table is to be read.
#pragma once

#include <cstddef>

#include "platform/win/wintypes.h"

using COLORREF = DWORD;

struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;  // negative: rows stored top-down
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

constexpr DWORD BI_RGB = 0;

// Bytes per memory row of an 8-bit picture this wide: rows start on four-byte boundaries. In
// size_t, so that no width a header can hold overflows it.
constexpr std::size_t DibStride(std::size_t width) { return (width + 3) / 4 * 4; }

// The colour table holds RGB entries, or 16-bit indices into the selected palette.
constexpr UINT DIB_RGB_COLORS = 0;
constexpr UINT DIB_PAL_COLORS = 1;

// The raster operation that copies the source as it is; the only one offered.
constexpr DWORD SRCCOPY = 0x00CC0020;

// Draws the source rectangle of an 8-bit, uncompressed picture into the destination rectangle,
// scaled to the nearest pixel. Coordinates are the picture's own: with a positive header height
// (bottom-up, the first row in memory is the bottom one) the source y counts up from the bottom
// row; with a negative one (top-down) it counts down from the top row. A negative source or
// destination width or height takes the same rectangle with its corners swapped, that is
// [y + height, y), and mirrors it. The colour table holds RGB entries (DIB_RGB_COLORS) or indices
// into the context's selected palette (DIB_PAL_COLORS). Source pixels outside the picture and
// destination pixels outside the context's area are left alone. Answers the number of source rows
// drawn, or 0 when nothing can be (no context, picture or header, not 8 bits per pixel, compressed,
// or another raster operation than SRCCOPY; a memory or information context, which has no pixels
// of its own to draw on).
int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                  int srcHeight, const void* bits, const BITMAPINFO* info, UINT colourUse, DWORD rop);
