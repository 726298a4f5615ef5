// What the window contexts' tests draw and look for, on whichever window system: four bands of
// colour, 16 x 48 each, from a 4 x 1 8-bit picture scaled up to the 64 x 48 window, and then a
// child window at (40, 8) drawing grey over all of it, which shows only inside its 8 x 8.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/dib.h"
#include "platform/gdi/window_dc.h"
#include "tests/support/pixel_mismatches.h"

class BandedPicture {
 public:
  static constexpr int kWidth = 64;
  static constexpr int kHeight = 48;
  static constexpr int kChildX = 40;
  static constexpr int kChildY = 8;
  static constexpr int kChildSide = 8;

  BandedPicture() {
    info_.header = {sizeof(BITMAPINFOHEADER), 4, 1, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) info_.colours[i] = {BYTE(kBands[i]), BYTE(kBands[i] >> 8), BYTE(kBands[i] >> 16), 0};
    info_.colours[4] = {0x80, 0x80, 0x80, 0};
  }

  // Whether the system took the drawing.
  bool DrawBands(HDC dc) const {
    static const BYTE bits[4] = {0, 1, 2, 3};
    return StretchDIBits(dc, 0, 0, kWidth, kHeight, 0, 0, 4, 1, bits, Info(), DIB_RGB_COLORS, SRCCOPY) == 1;
  }
  // Into the child's context: grey over more than the whole window, from beyond its top-left.
  void DrawGreyOverTheChild(HDC dc) const {
    static const BYTE grey[4] = {4, 4, 4, 4};
    StretchDIBits(dc, -4, -4, kWidth, kHeight, 0, 0, 4, 1, grey, Info(), DIB_RGB_COLORS, SRCCOPY);
  }

  static std::string BandsMismatches(const std::vector<DWORD>& shown) {
    return PixelMismatches(shown, kWidth, kHeight, [](int x, int) { return kBands[x / 16]; });
  }
  static std::string ChildMismatches(const std::vector<DWORD>& shown) {
    return PixelMismatches(shown, kWidth, kHeight, [](int x, int y) {
      const bool inside = x >= kChildX && x < kChildX + kChildSide && y >= kChildY && y < kChildY + kChildSide;
      return inside ? 0x808080u : kBands[x / 16];
    });
  }

  static constexpr DWORD kBands[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};

 private:
  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(&info_); }

  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
  } info_{};
};
