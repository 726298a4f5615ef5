/*
 * Checks how device contexts are made, asked, drawn through and given back, on the memory screen.
 * Each test starts from GdiTest's true-colour display, a 64 x 48 screen and an empty call log.
 * Contexts come either from a Create call or from GetDC, and the tests hold each kind to its own
 * way of ending. A handle that has ended is passed in again on purpose, to see that it is refused.
 */
#include <gtest/gtest.h>

#include "gdi_fixture.h"
#include "platform/gdi/gdi_object.h"
#include "platform/gdi/window_dc.h"

namespace {

class ContextsTest : public GdiTest {};

TEST_F(ContextsTest, DeviceCapsFollowTheDisplayKind) {
  struct Case {
    DisplayDevice device;
    int bits, raster, size, reserved;
  };
  for (const Case& c : {Case{DisplayDevice::kTrueColour, 32, 0, 0, 0},
                        Case{DisplayDevice::kPalette256, 8, RC_PALETTE, 256, 20}}) {
    // Chosen before any context is made, so all three answer for the same display. The fixture's
    // destructor puts true colour back.
    SetDisplayDevice(c.device);
    HDC information = CreateICA("display", nullptr, nullptr, nullptr);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    for (HDC dc : {information, screen, memory}) {
      SCOPED_TRACE(GdiHandleName(dc) + (c.device == DisplayDevice::kPalette256 ? " palette" : " true colour"));
      ASSERT_EQ(GetDeviceCaps(dc, BITSPIXEL), c.bits);
      ASSERT_EQ(GetDeviceCaps(dc, RASTERCAPS), c.raster);
      ASSERT_EQ(GetDeviceCaps(dc, SIZEPALETTE), c.size);
      ASSERT_EQ(GetDeviceCaps(dc, NUMRESERVED), c.reserved);
      ASSERT_EQ(GetDeviceCaps(dc, 999), 0);
    }
    DeleteDC(information);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 0) << "a context given back answers nothing";
  }
}

TEST_F(ContextsTest, EachContextGoesBackTheWayItCame) {
  EXPECT_EQ(CreateICA("PRINTER", nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(CreateDCA(nullptr, nullptr, nullptr, nullptr), nullptr);
  HDC made = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  // The refused call must leave the context alive, or the DeleteDC after it would fail.
  EXPECT_EQ(ReleaseDC(nullptr, made), 0) << "a made context is deleted, not given back";
  EXPECT_TRUE(DeleteDC(made));
  EXPECT_FALSE(DeleteDC(made));
  EXPECT_EQ(CreateCompatibleDC(made), nullptr) << "compatible with a context that is gone";

  HDC desktop = GetDC(GetDesktopWindow());
  EXPECT_FALSE(DeleteDC(desktop)) << "a window's context is given back, not deleted";
  EXPECT_EQ(ReleaseDC(GetDesktopWindow(), desktop), 1);
  EXPECT_EQ(ReleaseDC(GetDesktopWindow(), desktop), 0);
  // The address of a local variable serves as a handle that belongs to no window.
  EXPECT_EQ(GetDC(reinterpret_cast<HWND>(&made)), nullptr) << "no window";
}

TEST_F(ContextsTest, TheDisplaysContextDrawsOnTheWholeScreen) {
  HDC dc = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  const Picture p = MakePicture(2, 2, true, Place);
  EXPECT_EQ(StretchDIBits(dc, 0, 0, 64, 48, 0, 0, 2, 2, p.bits.data(), p.Info(), DIB_RGB_COLORS, SRCCOPY), 2);
  // Each picture pixel covers 32 x 24 of the screen. The bottom right one holds Place(1, 1) = 18,
  // shown as 0x12ED09.
  EXPECT_EQ(ScreenMismatches([](int x, int y) { return Colour(Place(x / 32, y / 24)); }), "");
  DeleteDC(dc);
}

TEST_F(ContextsTest, AMemoryContextTakesNoPaletteAsAnObjectAndNoDIBTransfer) {
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ palette = GetStockObject(DEFAULT_PALETTE);
  EXPECT_EQ(SelectObject(memory, palette), nullptr) << "palettes are selected with SelectPalette";
  const Picture p = MakePicture(2, 2, true, Place);
  EXPECT_EQ(StretchDIBits(memory, 0, 0, 2, 2, 0, 0, 2, 2, p.bits.data(), p.Info(), DIB_RGB_COLORS, SRCCOPY), 0);
  DeleteDC(memory);
}

TEST_F(ContextsTest, TheLogKeepsTheLatestCallsOnly) {
  // Each round makes two calls, so the rounds together exceed the limit: with a limit of 10, 6
  // rounds make 12 calls. The bounds below let older entries go in bulk, but not more than about
  // half.
  for (size_t i = 0; i < kGdiCallLogLimit / 2 + 1; ++i) DeleteDC(CreateICA("DISPLAY", nullptr, nullptr, nullptr));
  EXPECT_LT(GdiCallLog().size(), kGdiCallLogLimit);
  EXPECT_GT(GdiCallLog().size(), kGdiCallLogLimit / 2);
  EXPECT_EQ(GdiCallLog().back().operation, "DeleteDC");
}

}  // namespace
