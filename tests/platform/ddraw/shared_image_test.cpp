// The SDL display on a real X server (Xvfb in the test run, Xorg's dummy driver in the real-X
// tests): what the shared images put on the screen is what the scaler makes of the frame, bars and
// picture, in windows of several sizes, after the window is resized and after it is exposed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ddraw/ddraw.h"
#include "platform/ddraw/nearest_scaler.h"
#include "platform/ddraw/present_path.h"
#include "platform/ddraw/sdl/sdl_ddraw.h"
#include "platform/ddraw/sdl/x_shared_images.h"
#include "platform/win/event_source.h"
#include "platform/win/sdl_window.h"
#include "platform/win/window.h"
#include "tests/platform/ddraw/display_requests.h"
#include "tests/support/host_x_window.h"
#include "tests/support/pixel_mismatches.h"
#include "tests/support/server_pixels.h"

namespace {

constexpr DWORD kPictureWidth = 320;
constexpr DWORD kPictureHeight = 200;

class SharedImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
    setenv(kPresentPathVariable, "shared", 1);
    UseSdlEventSource();
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.lpszClassName = "SharedImageTest";
    RegisterClassA(&windowClass);
  }
  void TearDown() override {
    if (palette_ != nullptr) palette_->Release();
    if (dd_ != nullptr) dd_->Release();
    if (hwnd_ != nullptr) DestroyWindow(hwnd_);
    SetEventSource(nullptr);
    unsetenv(kPresentPathVariable);
  }

  // The show's window in the host's window, as under a screen-saver host: it keeps the host's
  // size. Without a host, the show's own window over the screen, as SDL makes it.
  void Open(const HostXWindow* host) {
    if (host != nullptr) setenv("XSCREENSAVER_WINDOW", std::to_string(host->id()).c_str(), 1);
    hwnd_ = CreateWindowExA(0, "SharedImageTest", "show", WS_POPUP | WS_VISIBLE, 0, 0,
                            GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, nullptr,
                            nullptr);
    unsetenv("XSCREENSAVER_WINDOW");
    ASSERT_NE(hwnd_, nullptr) << GetWindowSystemErrorText();
    window_ = SdlWindowFromHwnd(hwnd_);
    ASSERT_NE(window_, nullptr);
    InstallSdlDirectDraw();
    ASSERT_EQ(DirectDrawCreate(nullptr, &dd_, nullptr), DD_OK);
    ASSERT_EQ(dd_->SetCooperativeLevel(hwnd_, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
    ASSERT_EQ(dd_->SetDisplayMode(kPictureWidth, kPictureHeight, 8), DD_OK);
    front_ = MakePrimary(dd_);
    ASSERT_NE(front_, nullptr);
    DDSCAPS caps{DDSCAPS_BACKBUFFER};
    ASSERT_EQ(front_->GetAttachedSurface(&caps, &back_), DD_OK);
    for (int i = 0; i < 256; ++i) {
      entries_[i] = {static_cast<BYTE>(i * 37), static_cast<BYTE>(255 - i), static_cast<BYTE>(i * i), 0};
    }
    entries_[0] = {1, 2, 3, 0};  // no index shows as black, so bars and picture never look alike
    ASSERT_EQ(dd_->CreatePalette(DDPCAPS_8BIT, entries_, &palette_, nullptr), DD_OK);
    ASSERT_EQ(front_->SetPalette(palette_), DD_OK);
  }

  // A frame that differs in every row and column, flipped to the front.
  void Flip(int frame) {
    DDSURFACEDESC desc{};
    desc.dwSize = DDSURFACEDESC_SIZE;
    ASSERT_EQ(back_->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    picture_.assign(kPictureWidth * kPictureHeight, 0);
    for (DWORD y = 0; y < kPictureHeight; ++y) {
      for (DWORD x = 0; x < kPictureWidth; ++x) {
        const BYTE index = static_cast<BYTE>(x * 7 + y * 13 + static_cast<DWORD>(frame) * 31);
        static_cast<BYTE*>(desc.lpSurface)[y * static_cast<DWORD>(desc.lPitch) + x] = index;
        picture_[y * kPictureWidth + x] = index;
      }
    }
    ASSERT_EQ(back_->Unlock(nullptr), DD_OK);
    ASSERT_EQ(front_->Flip(nullptr, DDFLIP_WAIT), DD_OK);
  }

  // The window as the scaler draws it: bars and the picture in its place, 0x00RRGGBB.
  std::vector<DWORD> Reference(int width, int height) const {
    ArgbConverter converter;
    converter.SetEntries(entries_);
    NearestScaler scaler(kPictureWidth, kPictureHeight, width, height);
    std::vector<std::uint32_t> window(static_cast<std::size_t>(width) * height);
    scaler.DrawBars(window.data(), static_cast<std::size_t>(width) * 4);
    scaler.DrawPicture(converter, picture_.data(), kPictureWidth, window.data(), static_cast<std::size_t>(width) * 4);
    std::vector<DWORD> pixels;
    for (std::uint32_t pixel : window) pixels.push_back(pixel & 0xFFFFFFu);
    return pixels;
  }

  // What the server shows matches the reference, once the window system has caught up.
  void ExpectShown(int width, int height, const std::string& name) {
    const std::vector<DWORD> wanted = Reference(width, height);
    std::vector<DWORD> shown;
    for (int attempt = 0; attempt < 50; ++attempt) {
      CurrentEventSource().Pump();
      shown = WhatTheServerShows(window_, width, height);
      for (DWORD& pixel : shown) pixel &= 0xFFFFFFu;
      if (shown.size() == wanted.size() && shown == wanted) return;
      SDL_Delay(20);
    }
    ASSERT_EQ(shown.size(), wanted.size()) << name;
    EXPECT_EQ(PixelMismatches(shown, width, height,
                              [&](int x, int y) { return wanted[static_cast<std::size_t>(y) * width + x] & 0xFFFFFFu; }),
              "")
        << name;
  }

  HWND hwnd_ = nullptr;
  SDL_Window* window_ = nullptr;
  LPDIRECTDRAW dd_ = nullptr;
  LPDIRECTDRAWSURFACE front_ = nullptr;
  LPDIRECTDRAWSURFACE back_ = nullptr;
  LPDIRECTDRAWPALETTE palette_ = nullptr;
  PALETTEENTRY entries_[256] = {};
  std::vector<BYTE> picture_;
};

TEST_F(SharedImageTest, TheServerHasSharedMemoryForUs) {
  HostXWindow host(64, 48);
  ASSERT_NE(host.id(), 0u);
  Open(&host);
  EXPECT_NE(XSharedImages::ForWindow(window_), nullptr)
      << "no shared images on this display: the presenter would fall back to the window surface";
}

// The show's own window has the visual SDL chose for it, a DirectColor one (with SDL's linear
// colour map) where the server offers that: its pixels mean what the window surface's do.
TEST_F(SharedImageTest, TheShowsOwnWindowTakesThemToo) {
  Open(nullptr);
  EXPECT_NE(XSharedImages::ForWindow(window_), nullptr)
      << "no shared images for the show's own window: the presenter would fall back to the window surface";
}

TEST_F(SharedImageTest, EachSizeShowsTheScalersPictureBetweenItsBars) {
  struct Size {
    int width;
    int height;
    const char* what;
  } sizes[] = {
      {320, 200, "the picture's own size"},
      {700, 500, "bars above and below, scale 2.1875"},
      {1001, 333, "bars left and right, an odd width"},
      {640, 400, "twice"},
      {97, 61, "smaller than the picture"},
  };
  HostXWindow host(sizes[0].width, sizes[0].height);
  ASSERT_NE(host.id(), 0u);
  Open(&host);
  int frame = 0;
  for (const Size& size : sizes) {
    const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height) + ", " + size.what;
    host.Resize(size.width, size.height);
    // A frame and its successor, so that both images of the pair are shown at this size.
    for (int turn = 0; turn < 2; ++turn) {
      CurrentEventSource().Pump();
      Flip(++frame);
      ExpectShown(size.width, size.height, name + ", frame " + std::to_string(frame));
    }
  }
}

// The show flips all the time; a window that lost its contents has the bars back with the next
// frame, even where SDL does not hear of the exposure (a window a host lends).
TEST_F(SharedImageTest, AnExposedWindowGetsItsBarsBackWithTheNextFrame) {
  HostXWindow host(700, 500);
  ASSERT_NE(host.id(), 0u);
  Open(&host);
  Flip(1);
  ExpectShown(700, 500, "before");
  host.ScribbleAndExpose(0xFF0000);
  CurrentEventSource().Pump();
  Flip(2);
  ExpectShown(700, 500, "after the expose");
  host.Resize(640, 640);
  host.ScribbleAndExpose(0x00FF00);
  CurrentEventSource().Pump();
  Flip(3);
  ExpectShown(640, 640, "resized and exposed");
}

}  // namespace
