// The show switched to windowed mode on the memory devices: the windowed texture switch, the
// windowed background renderer, the repaint into a window, and the release at the stop.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gdi/call_log.h"
#include "platform/gdi/memory_screen.h"
#include "platform/gdi/window_dc.h"
#include "platform/win/event_source.h"
#include "platform/win/global_memory.h"
#include "platform/win/resources.h"
#include "platform/win/window.h"
#include "tests/show/rotozoom_reference.h"
#include "tests/support/dib_setups.h"
#include "tools/render/headless_show.h"
#include "vorpsave/show_logic/state.h"
#include "wingdib/dibg.h"
#include "wingdib/palid.h"
#include "wingdib/wingload.h"

namespace {

// The rows of texture resource BITMAPn as stored, bottom row first.
std::vector<BYTE> StoredTexture(int n) {
  const std::string name = "BITMAP" + std::to_string(n);
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC found = FindResourceA(module, name.c_str(), RT_BITMAP);
  const BYTE* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
  DWORD headerSize;
  std::memcpy(&headerSize, bytes, sizeof headerSize);
  return std::vector<BYTE>(bytes + headerSize + 1024, bytes + headerSize + 1024 + 64 * 64);
}

// A window's client-area context, given back with the object.
struct WindowContext : CDC {
  explicit WindowContext(HWND window) : window_(window) { m_hDC = GetDC(window); }
  ~WindowContext() override { ReleaseDC(window_, Detach()); }
  HWND window_;
};

class WindowedShowTest : public DibSetupTest {
 protected:
  // The show probes at its start and finds the library registered, as the program would.
  WindowedShowTest() : DibSetupTest(false), run_(HeadlessOptions{}) {
    EXPECT_TRUE(run_.Start());
    EXPECT_EQ(DisplayFormatState.wingInUse != 0, GetParam().wing);
  }

  // The show in windowed mode after its first windowed texture switch.
  CVorpGame& Windowed() {
    CVorpGame& show = run_.Show();
    show.SetMode(GAME_MODE_WINDOWED);
    EXPECT_EQ(show.GetMode(), GAME_MODE_WINDOWED);
    EXPECT_TRUE(show.NextTexture());
    return show;
  }

  HeadlessShow run_;
};
const std::vector<DibSetup> ShowSetups() {
  return {{DisplayDevice::kTrueColour, false, false},
          {DisplayDevice::kPalette256, false, false},
          {DisplayDevice::kTrueColour, true, true},
          {DisplayDevice::kPalette256, true, false}};
}
FLARNEX_DIB_SETUPS(WindowedShowTest, ShowSetups);

TEST_P(WindowedShowTest, AFullScreenShowNeverMakesTheWindowedObjects) {
  CVorpGame& show = run_.Show();
  for (int i = 0; i < 3; ++i) show.NextTexture();
  EXPECT_EQ(show.GetWindowedPicture(), nullptr);
  EXPECT_EQ(show.GetWindowedPalette(), nullptr);
  run_.Stop();
  EXPECT_EQ(show.GetWindowedPicture(), nullptr);
}

TEST_P(WindowedShowTest, EveryWindowedSwitchReplacesTheTexturePictureAndPalette) {
  CVorpGame& show = Windowed();
  const int blocks = LiveGlobalBlocks();
  auto expectTexture = [&show](int n) {
    SCOPED_TRACE("BITMAP" + std::to_string(n));
    CDibG* picture = show.GetWindowedPicture();
    CPalId* palette = show.GetWindowedPalette();
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(picture->IsValid());
    EXPECT_EQ(picture->GetWidth(), 640);
    EXPECT_EQ(picture->GetHeight(), 480);
    EXPECT_EQ(picture->GetPalette(), palette);
    EXPECT_TRUE(palette->IsCreated());
    // The texture's rows are the resource's, bottom row first, as the full-screen switch has them,
    // whatever the row order in memory.
    EXPECT_EQ(std::vector<BYTE>(show.GetTexture(), show.GetTexture() + 64 * 64), StoredTexture(n));
  };
  expectTexture(2);  // the full-screen start had BITMAP1
  for (int n : {3, 1, 2}) {
    SCOPED_TRACE(testing::Message() << "texture " << n);
    const std::string before = GdiHandleName(show.GetWindowedPalette()->GetSafeHandle());
    ClearGdiCallLog();
    ASSERT_TRUE(show.NextTexture());
    // A new palette each time, the old one deleted, and the old picture gone.
    ASSERT_NE(GdiHandleName(show.GetWindowedPalette()->GetSafeHandle()), before);
    ASSERT_EQ(GdiCalls("DeleteObject").at(0).arguments, before);
    ASSERT_EQ(LiveGlobalBlocks(), blocks);
    expectTexture(n);
  }
}

TEST_P(WindowedShowTest, TheWindowedBackgroundIsTheHighDetailOneRowByRow) {
  CVorpGame& show = Windowed();
  CDibG* picture = show.GetWindowedPicture();
  ASSERT_NE(picture, nullptr);
  const int angle = 300;
  show.DrawRotozoomWindowed(picture, show.GetTexture(), angle);
  RotozoomView view;
  view.angle = angle;
  view.zoom = 24000;  // the show's start
  std::vector<BYTE> expected(640 * 480);
  DrawRotozoomReference(expected.data(), 640, show.GetTexture(), show.Module().sine, view, 1);
  int wrong = 0;
  for (int y = 0; y < 480; ++y)
    if (std::memcmp(picture->GetRowPtr(y), expected.data() + y * 640, 640) != 0 && ++wrong <= 3)
      ADD_FAILURE() << "row " << y << " differs from the high-detail renderer";
  EXPECT_EQ(wrong, 0);
}

TEST_P(WindowedShowTest, RedrawPaintsThePictureIntoTheWindowsContextThroughItsPalette) {
  CVorpGame& show = Windowed();
  CDibG* picture = show.GetWindowedPicture();
  ASSERT_NE(picture, nullptr);
  show.DrawRotozoomWindowed(picture, show.GetTexture(), 0);

  ScriptedEvents events;
  events.SetScreenSize(800, 600);
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.lpszClassName = "WindowedShowTest";
  RegisterClassA(&windowClass);
  const HWND window = CreateWindowExA(0, "WindowedShowTest", "", WS_POPUP | WS_VISIBLE, 30, 20, 640, 480, nullptr,
                                      nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  GetMemoryScreen().Reset(800, 600);
  {
    WindowContext dc(window);
    ASSERT_NE(dc.GetSafeHdc(), nullptr);
    show.RedrawWindowed(&dc);
  }
  PALETTEENTRY entries[256];
  show.GetWindowedPalette()->GetPaletteEntries(0, 256, entries);
  int wrong = 0;
  for (int y = 0; y < 480; y += 7)
    for (int x = 0; x < 640; x += 5) {
      const PALETTEENTRY& e = entries[picture->GetPixel(x, y)];
      const DWORD want = DWORD{e.peRed} << 16 | DWORD{e.peGreen} << 8 | e.peBlue;
      if (GetMemoryScreen().Pixel(30 + x, 20 + y) != want && ++wrong <= 3)
        ADD_FAILURE() << "window pixel (" << x << ", " << y << ")";
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(GetMemoryScreen().Pixel(29, 20), 0u);
  DestroyWindow(window);
  UnregisterClassA("WindowedShowTest", nullptr);
}

TEST_P(WindowedShowTest, StopGameReleasesThePictureAndThePalette) {
  Windowed();
  const int blocks = LiveGlobalBlocks();
  ClearGdiCallLog();
  run_.Stop();
  EXPECT_EQ(run_.Show().GetWindowedPicture(), nullptr);
  EXPECT_EQ(run_.Show().GetWindowedPalette(), nullptr);
  EXPECT_LT(LiveGlobalBlocks(), blocks);
  EXPECT_EQ(GdiCalls("DeleteObject").size(), DisplayFormatState.wingInUse ? 2u : 1u);  // bitmap and palette
}

}  // namespace
