// The Windows display through the DirectDraw object, on a window of the Windows event source under
// Wine: the modes it offers, the window it takes, and what the system window then shows after a
// flip, a palette change and an exposure, read back from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/ddraw/ddraw.h"
#include "platform/ddraw/nearest_scaler.h"
#include "platform/ddraw/windows/windows_ddraw.h"
#include "platform/win/event_source.h"
#include "platform/win/native_window.h"
#include "platform/win/window.h"
#include "tests/platform/ddraw/display_requests.h"
#include "tests/support/pixel_mismatches.h"
#include "tests/support/windows/system_test_window.h"

namespace {

constexpr int kWidth = 800;  // the window's client area
constexpr int kHeight = 400;

class WindowsDisplayTest : public ::testing::Test {
 protected:
  // One window for all the cases: without a window manager Wine takes two seconds to destroy one.
  static void SetUpTestSuite() {
    UseWindowsEventSource();
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.lpszClassName = "WindowsDisplayTest";
    RegisterClassA(&windowClass);
    hwnd_ = CreateWindowExA(0, "WindowsDisplayTest", "display", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight,
                            nullptr, nullptr, nullptr, nullptr);
  }
  void SetUp() override {
    ASSERT_NE(hwnd_, nullptr);
    ASSERT_NE(NativeWindowFromHwnd(hwnd_), 0u);
    InstallWindowsDirectDraw();
    ASSERT_EQ(DirectDrawCreate(nullptr, &dd_, nullptr), DD_OK);
  }
  void TearDown() override {
    if (dd_ != nullptr) dd_->Release();
  }

  std::vector<std::uint32_t> Shown() {
    CurrentEventSource().Pump();
    return SystemWindowPixels(NativeWindowFromHwnd(hwnd_), kWidth, kHeight);
  }

  static HWND hwnd_;
  LPDIRECTDRAW dd_ = nullptr;
};

HWND WindowsDisplayTest::hwnd_ = nullptr;

TEST_F(WindowsDisplayTest, OffersTheShowsModesAndTheDesktopsAndTakesOneWindowAtATime) {
  const std::vector<OfferedMode> modes = EnumeratedModes(dd_);
  // The test's own screen (tests/support/on_own_x_display.sh).
  for (const auto& wanted : {OfferedMode{320, 200, 8}, {640, 480, 8}, {640, 480, 16},
                             {640, 480, 32}, {1920, 1080, 32}}) {
    ASSERT_NE(std::find(modes.begin(), modes.end(), wanted), modes.end())
        << std::get<0>(wanted) << "x" << std::get<1>(wanted) << "x" << std::get<2>(wanted);
  }
  EXPECT_EQ(dd_->SetCooperativeLevel(reinterpret_cast<HWND>(0x7777), DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN),
            DDERR_INVALIDPARAMS)
      << "a window with no system window";
  ASSERT_EQ(dd_->SetCooperativeLevel(hwnd_, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
  LPDIRECTDRAW second = nullptr;
  ASSERT_EQ(DirectDrawCreate(nullptr, &second, nullptr), DD_OK);
  EXPECT_EQ(second->SetCooperativeLevel(hwnd_, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DDERR_EXCLUSIVEMODEALREADYSET);
  second->Release();
}

TEST_F(WindowsDisplayTest, FlipsPaletteChangesAndExposuresShowThePictureBetweenItsBars) {
  ASSERT_EQ(dd_->SetCooperativeLevel(hwnd_, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
  ASSERT_EQ(dd_->SetDisplayMode(640, 480, 8), DD_OK);
  EXPECT_EQ(PixelMismatches(Shown(), kWidth, kHeight, [](int, int) { return 0u; }), "") << "black after the mode";
  LPDIRECTDRAWSURFACE front = MakePrimary(dd_);
  ASSERT_NE(front, nullptr);
  DDSCAPS caps{DDSCAPS_BACKBUFFER};
  LPDIRECTDRAWSURFACE back = nullptr;
  ASSERT_EQ(front->GetAttachedSurface(&caps, &back), DD_OK);
  PALETTEENTRY entries[256];
  for (int i = 0; i < 256; ++i) entries[i] = {static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i * 5 + 1), 0};
  LPDIRECTDRAWPALETTE palette = nullptr;
  ASSERT_EQ(dd_->CreatePalette(DDPCAPS_8BIT, entries, &palette, nullptr), DD_OK);
  ASSERT_EQ(front->SetPalette(palette), DD_OK);

  std::vector<BYTE> picture(640 * 480);
  DDSURFACEDESC desc{};
  desc.dwSize = DDSURFACEDESC_SIZE;
  ASSERT_EQ(back->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      picture[static_cast<std::size_t>(y) * 640 + x] = static_cast<BYTE>(x / 3 + y * 7);
      static_cast<BYTE*>(desc.lpSurface)[y * desc.lPitch + x] = picture[static_cast<std::size_t>(y) * 640 + x];
    }
  }
  ASSERT_EQ(back->Unlock(nullptr), DD_OK);
  ASSERT_EQ(front->Flip(nullptr, DDFLIP_WAIT), DD_OK);
  auto wanted = [&] {
    ArgbConverter converter;
    converter.SetEntries(entries);
    NearestScaler scaler(640, 480, kWidth, kHeight);
    std::vector<std::uint32_t> window(static_cast<std::size_t>(kWidth) * kHeight);
    scaler.DrawBars(window.data(), kWidth * 4);
    scaler.DrawPicture(converter, picture.data(), 640, window.data(), kWidth * 4);
    return window;
  };
  auto expectShown = [&](const char* what) {
    const std::vector<std::uint32_t> reference = wanted();
    ASSERT_EQ(PixelMismatches(Shown(), kWidth, kHeight,
                              [&](int x, int y) { return reference[static_cast<std::size_t>(y) * kWidth + x] & 0xFFFFFFu; }),
              "")
        << what;
  };
  expectShown("the flip, 4:3 in 2:1 between bars left and right");

  // A palette change shows by the next vertical blank at the latest.
  entries[7] = {255, 255, 255, 0};
  ASSERT_EQ(palette->SetEntries(0, 7, 1, &entries[7]), DD_OK);
  ASSERT_EQ(dd_->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr), DD_OK);
  expectShown("the palette changed");

  // The system asks the window to paint itself again after another window covered it.
  ScribbleAndExposeSystemWindow(NativeWindowFromHwnd(hwnd_), 0xFF00FF);
  expectShown("exposed");
  palette->Release();
  front->Release();
}

// The window goes while the display still has it, as when the host of a preview closes: flips go
// on harmlessly, and the display is given back without touching the window.
TEST_F(WindowsDisplayTest, AWindowThatGoesBeforeTheDisplayHarmsNothing) {
  HWND gone = CreateWindowExA(0, "WindowsDisplayTest", "gone", WS_POPUP | WS_VISIBLE, 0, 0, 320, 200, nullptr,
                              nullptr, nullptr, nullptr);
  ASSERT_NE(gone, nullptr);
  ASSERT_EQ(dd_->SetCooperativeLevel(gone, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
  ASSERT_EQ(dd_->SetDisplayMode(320, 200, 8), DD_OK);
  LPDIRECTDRAWSURFACE front = MakePrimary(dd_);
  ASSERT_NE(front, nullptr);
  ASSERT_EQ(front->Flip(nullptr, DDFLIP_WAIT), DD_OK);
  DestroyWindow(gone);
  CurrentEventSource().Pump();
  EXPECT_EQ(front->Flip(nullptr, DDFLIP_WAIT), DD_OK);
  EXPECT_EQ(dd_->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr), DD_OK);
  front->Release();
  dd_->Release();
  dd_ = nullptr;
  // The window the cases share is still the display's to take.
  ASSERT_EQ(DirectDrawCreate(nullptr, &dd_, nullptr), DD_OK);
  EXPECT_EQ(dd_->SetCooperativeLevel(hwnd_, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
}

}  // namespace
