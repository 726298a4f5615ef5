// A window of the SDL event source on a real X display: what is drawn into its context is what
// the X server shows.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/gdi/dib.h"
#include "platform/gdi/window_dc.h"
#include "platform/win/event_source.h"
#include "platform/win/message_queue.h"
#include "platform/win/sdl_window.h"
#include "platform/win/window.h"
#include "tests/support/pixel_mismatches.h"
#include "tests/support/server_pixels.h"

namespace {

LRESULT PlainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST(SdlWindowContext, APictureDrawnIntoTheWindowIsWhatTheScreenShows) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
  UseSdlEventSource();
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = &PlainWindowProc;
  windowClass.lpszClassName = "SdlContextWindow";
  RegisterClassA(&windowClass);
  HWND window = CreateWindowExA(0, "SdlContextWindow", "context", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48, nullptr,
                                nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr) << GetWindowSystemErrorText();
  SDL_Window* sdlWindow = SdlWindowFromHwnd(window);
  ASSERT_NE(sdlWindow, nullptr);

  // Four bands of colour, 16 x 48 each, from a 4 x 1 picture scaled up.
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
  } info{};
  info.header = {sizeof(BITMAPINFOHEADER), 4, 1, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
  const DWORD bands[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  for (int i = 0; i < 4; ++i) info.colours[i] = {BYTE(bands[i]), BYTE(bands[i] >> 8), BYTE(bands[i] >> 16), 0};
  const BYTE bits[4] = {0, 1, 2, 3};

  std::vector<DWORD> shown;
  // The window manager may map the window late; draw again until the server shows it.
  for (int attempt = 0; attempt < 50; ++attempt) {
    SCOPED_TRACE(testing::Message() << "attempt " << attempt);
    CurrentEventSource().Pump();
    HDC dc = GetDC(window);
    ASSERT_NE(dc, nullptr);
    ASSERT_EQ(StretchDIBits(dc, 0, 0, 64, 48, 0, 0, 4, 1, bits, reinterpret_cast<const BITMAPINFO*>(&info),
                            DIB_RGB_COLORS, SRCCOPY),
              1);
    ReleaseDC(window, dc);
    shown = WhatTheServerShows(sdlWindow, 64, 48);
    if (!shown.empty() && shown[0] == bands[0] && shown[63] == bands[3]) break;
    SDL_Delay(20);
  }
  ASSERT_EQ(shown.size(), 64u * 48u);
  EXPECT_EQ(PixelMismatches(shown, 64, 48, [&](int x, int) { return bands[x / 16]; }), "");

  // A child window draws at its place in the window, clipped to itself.
  HWND child = CreateWindowExA(0, "SdlContextWindow", "", WS_CHILD | WS_VISIBLE, 40, 8, 8, 8, window, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(child, nullptr);
  HDC dc = GetDC(child);
  const BYTE grey[4] = {3, 3, 3, 3};
  info.colours[3] = {0x80, 0x80, 0x80, 0};
  StretchDIBits(dc, -4, -4, 64, 48, 0, 0, 4, 1, grey, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS,
                SRCCOPY);
  ReleaseDC(child, dc);
  shown = WhatTheServerShows(sdlWindow, 64, 48);
  ASSERT_EQ(shown.size(), 64u * 48u);
  EXPECT_EQ(PixelMismatches(shown, 64, 48,
                        [&](int x, int y) {
                          const bool inside = x >= 40 && x < 48 && y >= 8 && y < 16;
                          return inside ? 0x808080u : bands[x / 16];
                        }),
            "");
  DestroyWindow(window);
  UnregisterClassA("SdlContextWindow", nullptr);
}

}  // namespace
