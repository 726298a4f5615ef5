// A known picture drawn into a real window on the X display through the window's client context,
// with and without WinG: what the X server then shows is the picture.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "platform/framework/dc.h"
#include "platform/framework/wnd.h"
#include "platform/win/event_source.h"
#include "platform/win/sdl_window.h"
#include "tests/support/dib_setups.h"
#include "tests/support/pixel_mismatches.h"
#include "tests/support/server_pixels.h"
#include "wingdib/dibg.h"
#include "wingdib/palid.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

// Eight colours: four bands across, the lower half darker, so that a picture upside down or
// shifted shows at once.
constexpr DWORD kColours[8] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x800000, 0x008000, 0x000080, 0x404040};
int IndexAt(int x, int y) { return 1 + x / 16 + 4 * (y / 24); }

class DibWindowTest : public DibSetupTest {};
const std::vector<DibSetup> WindowSetups() {
  return {{DisplayDevice::kTrueColour, false, false}, {DisplayDevice::kTrueColour, true, true}};
}
FLARNEX_DIB_SETUPS(DibWindowTest, WindowSetups);

TEST_P(DibWindowTest, APictureDrawnIntoARealWindowIsWhatTheScreenShows) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
  UseSdlEventSource();
  CWnd window;
  ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), "picture", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight,
                              nullptr, nullptr));
  SDL_Window* sdlWindow = SdlWindowFromHwnd(window.GetSafeHwnd());
  ASSERT_NE(sdlWindow, nullptr);

  std::vector<BYTE> quads(1024, 0);
  for (int i = 0; i < 8; ++i) {
    quads[4 * (i + 1)] = static_cast<BYTE>(kColours[i]);
    quads[4 * (i + 1) + 1] = static_cast<BYTE>(kColours[i] >> 8);
    quads[4 * (i + 1) + 2] = static_cast<BYTE>(kColours[i] >> 16);
  }
  CPalId palette;
  palette.BuildFromRGBQuads(quads.data(), FALSE);
  CDibG picture;
  picture.Create(kWidth, kHeight, &palette);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) picture.SetPixel(x, y, static_cast<BYTE>(IndexAt(x, y)));

  std::vector<DWORD> shown;
  // The window manager may map the window late; draw again until the server shows it.
  for (int attempt = 0; attempt < 50; ++attempt) {
    CurrentEventSource().Pump();
    {
      CClientDC dc(&window);
      dc.SelectPalette(&palette, FALSE);
      dc.RealizePalette();
      picture.Draw(&dc, 0, 0);
    }
    shown = WhatTheServerShows(sdlWindow, kWidth, kHeight);
    if (shown.size() == kWidth * kHeight && shown[0] == kColours[0] && shown.back() == kColours[7]) break;
    SDL_Delay(20);
  }
  ASSERT_EQ(shown.size(), static_cast<size_t>(kWidth * kHeight));
  EXPECT_EQ(PixelMismatches(shown, kWidth, kHeight, [](int x, int y) { return kColours[IndexAt(x, y) - 1]; }), "");
  window.DestroyWindow();
}

}  // namespace
