// A window of the SDL event source on a real X display: what is drawn into its context is what
// the X server shows.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/win/event_source.h"
#include "platform/win/message_queue.h"
#include "platform/win/sdl_window.h"
#include "platform/win/window.h"
#include "tests/platform/gdi/banded_picture.h"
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

  const BandedPicture picture;
  std::vector<DWORD> shown;
  // The window manager may map the window late; draw again until the server shows it.
  for (int attempt = 0; attempt < 50; ++attempt) {
    SCOPED_TRACE(testing::Message() << "attempt " << attempt);
    CurrentEventSource().Pump();
    HDC dc = GetDC(window);
    ASSERT_NE(dc, nullptr);
    ASSERT_TRUE(picture.DrawBands(dc));
    ReleaseDC(window, dc);
    shown = WhatTheServerShows(sdlWindow, 64, 48);
    if (!shown.empty() && shown[0] == BandedPicture::kBands[0] && shown[63] == BandedPicture::kBands[3]) break;
    SDL_Delay(20);
  }
  ASSERT_EQ(shown.size(), 64u * 48u);
  EXPECT_EQ(BandedPicture::BandsMismatches(shown), "");

  // A child window draws at its place in the window, clipped to itself.
  HWND child = CreateWindowExA(0, "SdlContextWindow", "", WS_CHILD | WS_VISIBLE, BandedPicture::kChildX,
                               BandedPicture::kChildY, BandedPicture::kChildSide, BandedPicture::kChildSide, window,
                               nullptr, nullptr, nullptr);
  ASSERT_NE(child, nullptr);
  HDC dc = GetDC(child);
  picture.DrawGreyOverTheChild(dc);
  ReleaseDC(child, dc);
  shown = WhatTheServerShows(sdlWindow, 64, 48);
  ASSERT_EQ(shown.size(), 64u * 48u);
  EXPECT_EQ(BandedPicture::ChildMismatches(shown), "");
  DestroyWindow(window);
  UnregisterClassA("SdlContextWindow", nullptr);
}

}  // namespace
