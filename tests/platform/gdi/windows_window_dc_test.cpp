// A window of the Windows event source under Wine: what is drawn into its context is what the
// system window shows, and a child window draws at its place in it, clipped to itself.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/dib.h"
#include "platform/gdi/window_dc.h"
#include "platform/win/event_source.h"
#include "platform/win/native_window.h"
#include "platform/win/window.h"
#include "tests/support/pixel_mismatches.h"
#include "tests/support/windows/system_test_window.h"

namespace {

TEST(WindowsWindowContext, APictureDrawnIntoTheWindowIsWhatTheSystemWindowShows) {
  UseWindowsEventSource();
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.lpszClassName = "WindowsContextWindow";
  RegisterClassA(&windowClass);
  HWND window = CreateWindowExA(0, "WindowsContextWindow", "context", WS_POPUP | WS_VISIBLE, 30, 20, 64, 48, nullptr,
                                nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  const std::uintptr_t system = NativeWindowFromHwnd(window);
  ASSERT_NE(system, 0u);
  CurrentEventSource().Pump();

  // Four bands of colour, 16 x 48 each, from a 4 x 1 picture scaled up.
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
  } info{};
  info.header = {sizeof(BITMAPINFOHEADER), 4, 1, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
  const DWORD bands[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  for (int i = 0; i < 4; ++i) info.colours[i] = {BYTE(bands[i]), BYTE(bands[i] >> 8), BYTE(bands[i] >> 16), 0};
  const BYTE bits[4] = {0, 1, 2, 3};
  HDC dc = GetDC(window);
  ASSERT_NE(dc, nullptr);
  ASSERT_EQ(StretchDIBits(dc, 0, 0, 64, 48, 0, 0, 4, 1, bits, reinterpret_cast<const BITMAPINFO*>(&info),
                          DIB_RGB_COLORS, SRCCOPY),
            1);
  ReleaseDC(window, dc);
  std::vector<std::uint32_t> shown = SystemWindowPixels(system, 64, 48);
  ASSERT_EQ(PixelMismatches(shown, 64, 48, [&](int x, int) { return bands[x / 16]; }), "");

  HWND child = CreateWindowExA(0, "WindowsContextWindow", "", WS_CHILD | WS_VISIBLE, 40, 8, 8, 8, window, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(child, nullptr);
  dc = GetDC(child);
  const BYTE grey[4] = {3, 3, 3, 3};
  info.colours[3] = {0x80, 0x80, 0x80, 0};
  StretchDIBits(dc, -4, -4, 64, 48, 0, 0, 4, 1, grey, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS,
                SRCCOPY);
  ReleaseDC(child, dc);
  shown = SystemWindowPixels(system, 64, 48);
  EXPECT_EQ(PixelMismatches(shown, 64, 48,
                            [&](int x, int y) {
                              const bool inside = x >= 40 && x < 48 && y >= 8 && y < 16;
                              return inside ? 0x808080u : bands[x / 16];
                            }),
            "");
}

}  // namespace
