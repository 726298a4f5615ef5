// A window of the Windows event source under Wine: what is drawn into its context is what the
// system window shows, and a child window draws at its place in it, clipped to itself.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win/event_source.h"
#include "platform/win/native_window.h"
#include "platform/win/window.h"
#include "tests/platform/gdi/banded_picture.h"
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

  const BandedPicture picture;
  HDC dc = GetDC(window);
  ASSERT_NE(dc, nullptr);
  ASSERT_TRUE(picture.DrawBands(dc));
  ReleaseDC(window, dc);
  std::vector<std::uint32_t> shown = SystemWindowPixels(system, 64, 48);
  ASSERT_EQ(BandedPicture::BandsMismatches(shown), "");

  HWND child = CreateWindowExA(0, "WindowsContextWindow", "", WS_CHILD | WS_VISIBLE, BandedPicture::kChildX,
                               BandedPicture::kChildY, BandedPicture::kChildSide, BandedPicture::kChildSide, window,
                               nullptr, nullptr, nullptr);
  ASSERT_NE(child, nullptr);
  dc = GetDC(child);
  picture.DrawGreyOverTheChild(dc);
  ReleaseDC(child, dc);
  shown = SystemWindowPixels(system, 64, 48);
  EXPECT_EQ(BandedPicture::ChildMismatches(shown), "");
}

}  // namespace
