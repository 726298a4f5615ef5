// A fresh drawing layer for each test: the true-colour display (or the palette one), a small black
// memory screen, an empty call log; and small 8-bit pictures whose pixel values name their place.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/gdi/call_log.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/display_caps.h"
#include "platform/gdi/memory_screen.h"
#include "platform/gdi/palette.h"
#include "tests/support/pixel_mismatches.h"

// A logical palette record with room for 256 entries; entry i has the colour the pictures give
// pixel value i (GdiTest::Colour).
struct PaletteRecord {
  LOGPALETTE header;
  PALETTEENTRY more[255];

  explicit PaletteRecord(int count, BYTE flags = 0, WORD version = 0x300) : header{}, more{} {
    header.palVersion = version;
    header.palNumEntries = static_cast<WORD>(count);
    for (int i = 0; i < count && i < 256; ++i) Entries()[i] = {BYTE(i), BYTE(255 - i), BYTE(i / 2), flags};
  }
  PALETTEENTRY* Entries() { return header.palPalEntry; }
};

class GdiTest : public ::testing::Test {
 protected:
  GdiTest() {
    SetDisplayDevice(DisplayDevice::kTrueColour);
    GetMemoryScreen().Reset(64, 48);
    ClearGdiCallLog();
  }
  ~GdiTest() override { SetDisplayDevice(DisplayDevice::kTrueColour); }

  // The colour the pictures give pixel value v.
  static DWORD Colour(int v) { return (DWORD(v) << 16) | (DWORD(255 - v) << 8) | DWORD(v / 2); }

  // An 8-bit picture with its header and a 256-entry table (RGB colours, or the indices 0..255).
  struct Picture {
    struct {
      BITMAPINFOHEADER header;
      RGBQUAD colours[256];
    } info;
    int stride;
    std::vector<BYTE> bits;
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(&info); }
  };
  // Pixel (x, y), row 0 at the top, holds value(x, y); rows are stored in the order asked for.
  static Picture MakePicture(int width, int height, bool topDown, const std::function<BYTE(int, int)>& value) {
    Picture p{};
    p.info.header.biSize = sizeof(BITMAPINFOHEADER);
    p.info.header.biWidth = width;
    p.info.header.biHeight = topDown ? -height : height;
    p.info.header.biPlanes = 1;
    p.info.header.biBitCount = 8;
    p.info.header.biCompression = BI_RGB;
    for (int v = 0; v < 256; ++v) {
      const DWORD c = Colour(v);
      p.info.colours[v] = {BYTE(c), BYTE(c >> 8), BYTE(c >> 16), 0};
    }
    p.stride = (width + 3) / 4 * 4;
    p.bits.assign(static_cast<size_t>(p.stride) * height, 0xEE);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) p.bits[(topDown ? y : height - 1 - y) * p.stride + x] = value(x, y);
    return p;
  }
  static BYTE Place(int x, int y) { return static_cast<BYTE>(1 + x + 16 * y); }
  static void UsePaletteIndices(Picture& p) {
    auto* indices = reinterpret_cast<WORD*>(p.info.colours);
    for (int i = 0; i < 256; ++i) indices[i] = static_cast<WORD>(i);
  }

  // Every screen pixel that differs from `expected(x, y)`, so that a failure names them.
  static std::string ScreenMismatches(const std::function<DWORD(int, int)>& expected) {
    const MemoryScreen& screen = GetMemoryScreen();
    return PixelMismatches(
        screen.Width(), screen.Height(), [&](int x, int y) { return screen.Pixel(x, y); }, expected);
  }
};
