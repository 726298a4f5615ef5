// StretchDIBits: an 8-bit picture in memory drawn into a context, scaled to the nearest pixel.
#include <cstdio>

#include "platform/gdi/device_context.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/scaled_copy.h"

namespace {

std::string Arguments(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                      int srcWidth, int srcHeight, UINT colourUse, DWORD rop) {
  char text[160];
  std::snprintf(text, sizeof text, "%d,%d,%d,%d,%d,%d,%d,%d,%u,%lX", xDest, yDest, destWidth, destHeight, xSrc, ySrc,
                srcWidth, srcHeight, colourUse, static_cast<unsigned long>(rop));
  return gdi::Name(dc) + "," + text;
}

}  // namespace

int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                  int srcHeight, const void* bits, const BITMAPINFO* info, UINT colourUse, DWORD rop) {
  gdi::DeviceContext* context = gdi::LiveContext(dc);
  int drawn = 0;
  if (context != nullptr && bits != nullptr && info != nullptr && info->bmiHeader.biBitCount == 8 &&
      info->bmiHeader.biCompression == BI_RGB && info->bmiHeader.biWidth > 0 && info->bmiHeader.biHeight != 0 &&
      rop == SRCCOPY && (colourUse == DIB_RGB_COLORS || colourUse == DIB_PAL_COLORS)) {
    const BITMAPINFOHEADER& header = info->bmiHeader;
    const int width = header.biWidth;
    const bool topDown = header.biHeight < 0;
    const int height = topDown ? -header.biHeight : header.biHeight;
    const size_t stride = DibStride(width);
    // A table shorter than 256 entries names its size; pixel values beyond it show its first entry.
    const DWORD tableSize = header.biClrUsed == 0 || header.biClrUsed > 256 ? 256 : header.biClrUsed;

    gdi::Shown colours[256];
    const auto* indices = reinterpret_cast<const WORD*>(info->bmiColors);
    for (DWORD v = 0; v < 256; ++v) {
      const DWORD entry = v < tableSize ? v : 0;
      if (colourUse == DIB_PAL_COLORS) {
        colours[v] = gdi::ShowPaletteEntry(*context, indices[entry]);
      } else {
        const RGBQUAD& quad = info->bmiColors[entry];
        colours[v] = gdi::ShowColour(*context, quad.rgbRed, quad.rgbGreen, quad.rgbBlue);
      }
    }

    const gdi::Span sourceX = gdi::SpanOf(xSrc, srcWidth);
    const gdi::Span sourceY = gdi::SpanOf(ySrc, srcHeight);
    const auto* pixels = static_cast<const BYTE*>(bits);
    // Source row 0 of what is shown is the top of the source rectangle: its highest row counted up
    // from the bottom in a bottom-up picture, its lowest counted down from the top in a top-down
    // one. Either way the picture's row number is its row in memory.
    auto sample = [&](int column, int row, gdi::Shown& shown) {
      const int x = sourceX.start + column;
      const int memoryRow = topDown ? sourceY.start + row : sourceY.start + sourceY.length - 1 - row;
      if (x < 0 || x >= width || memoryRow < 0 || memoryRow >= height) return false;
      shown = colours[pixels[static_cast<size_t>(memoryRow) * stride + x]];
      return true;
    };
    if (auto target = context->Target(); target && target->Begin()) {
      gdi::ScaledCopy(*target, gdi::SpanOf(xDest, destWidth), gdi::SpanOf(yDest, destHeight), sourceX, sourceY, sample);
      target->End();
      drawn = sourceY.length;
    }
  }
  gdi::Log("StretchDIBits", Arguments(dc, xDest, yDest, destWidth, destHeight, xSrc, ySrc, srcWidth, srcHeight, colourUse, rop),
           std::to_string(drawn));
  return drawn;
}
