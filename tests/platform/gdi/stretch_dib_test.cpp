#include <gtest/gtest.h>

#include "gdi_fixture.h"
#include "platform/gdi/palette.h"
#include "platform/gdi/window_dc.h"
#include "platform/win/event_source.h"
#include "platform/win/window.h"

namespace {

class StretchDIBitsTest : public GdiTest {
 protected:
  StretchDIBitsTest() : screen(GetDC(nullptr)) {}
  ~StretchDIBitsTest() override { ReleaseDC(nullptr, screen); }

  int Draw(const Picture& p, int xd, int yd, int dw, int dh, int xs, int ys, int sw, int sh,
           UINT use = DIB_RGB_COLORS) {
    return StretchDIBits(screen, xd, yd, dw, dh, xs, ys, sw, sh, p.bits.data(), p.Info(), use, SRCCOPY);
  }
  // The expectation of a picture drawn at (left, top) with `shown(x, y)` inside w x h and black around.
  static std::function<DWORD(int, int)> At(int left, int top, int w, int h, std::function<DWORD(int, int)> shown) {
    return [=](int x, int y) {
      return x >= left && y >= top && x < left + w && y < top + h ? shown(x - left, y - top) : 0;
    };
  }

  HDC screen;
};

TEST_F(StretchDIBitsTest, AWholePictureShowsUprightInBothRowOrders) {
  for (bool topDown : {false, true}) {
    SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
    GetMemoryScreen().Reset(64, 48);
    const Picture p = MakePicture(5, 3, topDown, Place);  // 5 wide: rows are 8 bytes apart
    ASSERT_EQ(Draw(p, 2, 1, 5, 3, 0, 0, 5, 3), 3);
    ASSERT_EQ(ScreenMismatches(At(2, 1, 5, 3, [](int x, int y) { return Colour(Place(x, y)); })), "");
  }
}

TEST_F(StretchDIBitsTest, SourceRowsCountUpFromTheBottomOfABottomUpPicture) {
  // Picture rows 1 and 2 of a 6-row picture: from the bottom they start at row 6 - 2 - 1 = 3.
  const Picture bottomUp = MakePicture(4, 6, false, Place);
  Draw(bottomUp, 0, 0, 4, 2, 0, 3, 4, 2);
  // A top-down picture counts them from the top.
  const Picture topDown = MakePicture(4, 6, true, Place);
  Draw(topDown, 10, 0, 4, 2, 0, 1, 4, 2);
  auto rowsOneAndTwo = [](int x, int y) { return Colour(Place(x, y + 1)); };
  EXPECT_EQ(ScreenMismatches([&](int x, int y) {
              if (y < 2 && x < 4) return rowsOneAndTwo(x, y);
              if (y < 2 && x >= 10 && x < 14) return rowsOneAndTwo(x - 10, y);
              return DWORD{0};
            }),
            "");
}

TEST_F(StretchDIBitsTest, NegativeSourceExtentsTakeTheRectangleBeforeTheCornerMirrored) {
  // Top-down memory read through a bottom-up header: memory row r is picture row r, so rows
  // [sy, sy + sh) are the rectangle before corner sy + sh, taken upside down to stand upright.
  Picture p = MakePicture(4, 6, true, Place);
  p.info.header.biHeight = 6;
  Draw(p, 0, 0, 4, 3, 0, 1 + 3, 4, -3);
  EXPECT_EQ(ScreenMismatches(At(0, 0, 4, 3, [](int x, int y) { return Colour(Place(x, y + 1)); })), "");
  // A negative width mirrors the columns [x + w, x) the same way.
  GetMemoryScreen().Reset(64, 48);
  const Picture q = MakePicture(4, 2, true, Place);
  Draw(q, 0, 0, 4, 2, 4, 0, -4, 2);
  EXPECT_EQ(ScreenMismatches(At(0, 0, 4, 2, [](int x, int y) { return Colour(Place(3 - x, y)); })), "");
}

TEST_F(StretchDIBitsTest, ScalingTakesTheNearestSourcePixel) {
  const Picture p = MakePicture(4, 4, true, Place);
  Draw(p, 0, 0, 8, 8, 0, 0, 4, 4);  // each pixel twice as wide and high
  Draw(p, 20, 0, 2, 2, 0, 0, 4, 4);  // every other pixel
  EXPECT_EQ(ScreenMismatches([](int x, int y) {
              if (x < 8 && y < 8) return Colour(Place(x / 2, y / 2));
              if (x >= 20 && x < 22 && y < 2) return Colour(Place((x - 20) * 2, y * 2));
              return DWORD{0};
            }),
            "");
}

TEST_F(StretchDIBitsTest, PaletteIndicesShowTheSelectedPalettesColours) {
  Picture p = MakePicture(4, 1, true, [](int x, int) { return static_cast<BYTE>(x); });
  UsePaletteIndices(p);
  // Without a palette of its own the context has the stock one: the reserved colours, and its
  // first entry for indices beyond them.
  p.bits[3] = 30;
  Draw(p, 0, 0, 4, 1, 0, 0, 4, 1, DIB_PAL_COLORS);
  EXPECT_EQ(GetMemoryScreen().Pixel(1, 0), 0x800000u);
  EXPECT_EQ(GetMemoryScreen().Pixel(3, 0), 0u);

  PaletteRecord record(256);
  HPALETTE palette = CreatePalette(&record.header);
  SelectPalette(screen, palette, FALSE);
  Draw(p, 0, 0, 4, 1, 0, 0, 4, 1, DIB_PAL_COLORS);
  for (int x = 0; x < 4; ++x) ASSERT_EQ(GetMemoryScreen().Pixel(x, 0), Colour(p.bits[x])) << "x " << x;
  DeleteObject(palette);
}

// On the palette display a colour of the picture's own table shows as the nearest entry of the
// selected palette, the lowest of equally near ones.
TEST_F(StretchDIBitsTest, OnThePaletteDisplayOwnColoursShowAsTheNearestPaletteEntry) {
  SetDisplayDevice(DisplayDevice::kPalette256);
  PaletteRecord record(3);
  record.Entries()[0] = {0, 0, 0, 0};
  record.Entries()[1] = {200, 0, 0, 0};
  record.Entries()[2] = {0, 0, 200, 0};
  HPALETTE palette = CreatePalette(&record.header);
  SelectPalette(screen, palette, FALSE);
  RealizePalette(screen);
  Picture p = MakePicture(3, 1, true, [](int x, int) { return static_cast<BYTE>(x); });
  p.info.colours[0] = {0, 10, 190, 0};   // near the red entry
  p.info.colours[1] = {180, 0, 10, 0};   // near the blue one
  p.info.colours[2] = {100, 0, 100, 0};  // as near to all three: the first
  Draw(p, 0, 0, 3, 1, 0, 0, 3, 1);
  EXPECT_EQ(GetMemoryScreen().Pixel(0, 0), 0xC80000u);
  EXPECT_EQ(GetMemoryScreen().Pixel(1, 0), 0x0000C8u);
  EXPECT_EQ(GetMemoryScreen().Pixel(2, 0), 0u);
  DeleteObject(palette);
}

TEST_F(StretchDIBitsTest, DrawsOnlyInsideTheScreenAndReadsOnlyInsideThePicture) {
  const Picture p = MakePicture(4, 4, true, Place);
  // Half of the destination lies beyond the screen's corner; half of the source beyond the picture.
  Draw(p, 60, 44, 8, 8, 0, 0, 8, 8);
  EXPECT_EQ(ScreenMismatches(At(60, 44, 4, 4, [](int x, int y) { return Colour(Place(x, y)); })), "");
  GetMemoryScreen().Reset(64, 48);
  Draw(p, -2, -3, 4, 4, 0, 0, 4, 4);
  EXPECT_EQ(ScreenMismatches(At(0, 0, 2, 1, [](int x, int y) { return Colour(Place(x + 2, y + 3)); })), "");
}

TEST_F(StretchDIBitsTest, RefusesWhatItCannotDrawAndDrawsNothing) {
  const Picture good = MakePicture(4, 4, true, Place);
  struct Case {
    const char* what;
    std::function<void(Picture&, HDC&, DWORD&, UINT&)> spoil;
  };
  const Case cases[] = {
      {"another raster operation", [](Picture&, HDC&, DWORD& rop, UINT&) { rop = 0x00EE0086; }},
      {"4 bits per pixel", [](Picture& p, HDC&, DWORD&, UINT&) { p.info.header.biBitCount = 4; }},
      {"run-length coded", [](Picture& p, HDC&, DWORD&, UINT&) { p.info.header.biCompression = 1; }},
      {"no width", [](Picture& p, HDC&, DWORD&, UINT&) { p.info.header.biWidth = 0; }},
      {"another colour use", [](Picture&, HDC&, DWORD&, UINT& use) { use = 2; }},
      {"a context that is gone", [](Picture&, HDC& dc, DWORD&, UINT&) {
         dc = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
         DeleteDC(dc);
       }},
      {"an information context", [](Picture&, HDC& dc, DWORD&, UINT&) {
         dc = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
       }},
  };
  for (const Case& c : cases) {
    Picture p = good;
    HDC dc = screen;
    DWORD rop = SRCCOPY;
    UINT use = DIB_RGB_COLORS;
    c.spoil(p, dc, rop, use);
    ASSERT_EQ(StretchDIBits(dc, 0, 0, 4, 4, 0, 0, 4, 4, p.bits.data(), p.Info(), use, rop), 0) << c.what;
    ASSERT_EQ(ScreenMismatches([](int, int) { return DWORD{0}; }), "") << c.what;
    if (dc != screen) DeleteDC(dc);
  }
  EXPECT_EQ(StretchDIBits(screen, 0, 0, 4, 4, 0, 0, 4, 4, nullptr, good.Info(), DIB_RGB_COLORS, SRCCOPY), 0);
  EXPECT_EQ(StretchDIBits(screen, 0, 0, 4, 4, 0, 0, 4, 4, good.bits.data(), nullptr, DIB_RGB_COLORS, SRCCOPY), 0);
}

TEST_F(StretchDIBitsTest, TheLogNamesTheContextAndEveryValue) {
  const Picture p = MakePicture(4, 4, false, Place);
  ClearGdiCallLog();
  Draw(p, 1, 2, 3, 4, 5, 6, 7, -8, DIB_PAL_COLORS);
  const auto calls = GdiCalls("StretchDIBits");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].arguments, GdiHandleName(screen) + ",1,2,3,4,5,6,7,-8,1,CC0020");
}

LRESULT PlainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST_F(StretchDIBitsTest, AWindowsContextDrawsAtItsPlaceClippedToItsClientArea) {
  ScriptedEvents events;
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = &PlainWindowProc;
  windowClass.lpszClassName = "GdiTestWindow";
  RegisterClassA(&windowClass);
  HWND window = CreateWindowExA(0, "GdiTestWindow", "", WS_POPUP | WS_VISIBLE, 10, 5, 8, 6, nullptr, nullptr,
                                nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  HDC dc = GetDC(window);
  const Picture p = MakePicture(12, 12, true, Place);
  EXPECT_EQ(StretchDIBits(dc, -1, 0, 12, 12, 0, 0, 12, 12, p.bits.data(), p.Info(), DIB_RGB_COLORS, SRCCOPY), 12);
  EXPECT_EQ(ReleaseDC(window, dc), 1);
  EXPECT_EQ(ScreenMismatches(At(10, 5, 8, 6, [](int x, int y) { return Colour(Place(x + 1, y)); })), "");
  DestroyWindow(window);
  EXPECT_EQ(GetDC(window), nullptr) << "no context for a window that is gone";
  UnregisterClassA("GdiTestWindow", nullptr);
}

}  // namespace
