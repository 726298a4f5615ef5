// The Windows display's presenter on a real system window under Wine: what the window shows is
// what the scaler makes of the frame, bars and picture, at several window sizes, after resizes,
// palette changes and an exposure; flips keep the frame pace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ddraw/deadline_clock.h"
#include "platform/ddraw/nearest_scaler.h"
#include "platform/ddraw/windows/gdi_presenter.h"
#include "tests/support/pixel_mismatches.h"
#include "tests/support/windows/system_test_window.h"

namespace {

struct Picture {
  DWORD width;
  DWORD height;
  std::vector<BYTE> pixels;
  PALETTEENTRY entries[256];

  // Differs in every row and column, and no index shows as black, so that bars and picture never
  // look alike.
  Picture(DWORD w, DWORD h, int frame) : width(w), height(h), pixels(w * h) {
    for (DWORD y = 0; y < h; ++y)
      for (DWORD x = 0; x < w; ++x) pixels[y * w + x] = static_cast<BYTE>(x * 7 + y * 13 + static_cast<DWORD>(frame) * 31);
    Recolour(0);
  }
  void Recolour(int shift) {
    for (int i = 0; i < 256; ++i) {
      entries[i] = {static_cast<BYTE>(i * 37 + shift), static_cast<BYTE>(255 - i), static_cast<BYTE>(i * i + 1), 0};
    }
    entries[0] = {1, 2, 3, 0};
  }
  DisplayFrame Frame() const { return {pixels.data(), width, height, static_cast<LONG>(width), entries}; }

  // The window as the scaler draws it: bars and the picture in its place, 0x00RRGGBB.
  std::vector<std::uint32_t> InWindow(int windowWidth, int windowHeight) const {
    ArgbConverter converter;
    converter.SetEntries(entries);
    NearestScaler scaler(static_cast<int>(width), static_cast<int>(height), windowWidth, windowHeight);
    std::vector<std::uint32_t> window(static_cast<std::size_t>(windowWidth) * windowHeight);
    const std::size_t pitch = static_cast<std::size_t>(windowWidth) * 4;
    scaler.DrawBars(window.data(), pitch);
    scaler.DrawPicture(converter, pixels.data(), static_cast<LONG>(width), window.data(), pitch);
    for (std::uint32_t& pixel : window) pixel &= 0xFFFFFFu;
    return window;
  }
};

class GdiPresenterTest : public ::testing::Test {
 protected:
  // One window for all the cases, which each give it their size: without a window manager Wine
  // takes two seconds to destroy a window, and the program's end takes it at once.
  static void SetUpTestSuite() { window_ = new SystemTestWindow(64, 64); }

  void Open(int width, int height) {
    ASSERT_NE(window_->Handle(), 0u) << "no system window";
    window_->Resize(width, height);
    presenter_.SetWindow(window_->Handle());
    presenter_.SetRefreshRate(60, 1);
    presenter_.SetFrameSource([this](DisplayFrame& frame) {
      if (shown_ == nullptr) return false;
      frame = shown_->Frame();
      return true;
    });
    window_->OnPaint([this] { presenter_.ShowCurrent(); });
  }

  void Flip(const Picture& picture) {
    shown_ = &picture;
    presenter_.Present(picture.Frame());
  }

  void ExpectShown(const std::vector<std::uint32_t>& wanted, int width, int height, const std::string& name) {
    window_->Pump();
    const std::vector<std::uint32_t> shown = window_->ClientPixels(width, height);
    ASSERT_EQ(PixelMismatches(shown, width, height,
                              [&](int x, int y) { return wanted[static_cast<std::size_t>(y) * width + x]; }),
              "")
        << name;
  }

  static SystemTestWindow* window_;
  GdiPresenter presenter_;
  const Picture* shown_ = nullptr;
};

TEST_F(GdiPresenterTest, EachSizeShowsTheScalersPictureBetweenItsBars) {
  struct Case {
    DWORD pictureWidth;
    DWORD pictureHeight;
    int width;
    int height;
    const char* what;
  } cases[] = {
      {640, 480, 640, 480, "the picture's own size"},
      {640, 480, 1280, 720, "4:3 on 16:9, bars left and right"},
      {640, 480, 1000, 1000, "bars above and below"},
      {320, 200, 1001, 333, "an odd width, scale 1.665"},
      {320, 200, 97, 61, "smaller than the picture"},
      {640, 480, 1920, 1080, "the screen's size"},
  };
  Open(cases[0].width, cases[0].height);
  int frame = 0;
  for (const Case& c : cases) {
    const std::string name = std::to_string(c.pictureWidth) + "x" + std::to_string(c.pictureHeight) + " in " +
                             std::to_string(c.width) + "x" + std::to_string(c.height) + ", " + c.what;
    window_->Resize(c.width, c.height);
    ASSERT_TRUE(presenter_.SetPictureSize(c.pictureWidth, c.pictureHeight)) << name;
    ExpectShown(std::vector<std::uint32_t>(static_cast<std::size_t>(c.width) * c.height, 0), c.width, c.height,
                name + ", black after the mode is set");
    // Two frames: the second puts only the picture's place, over the bars the first put.
    for (int turn = 0; turn < 2; ++turn) {
      const Picture picture(c.pictureWidth, c.pictureHeight, ++frame);
      Flip(picture);
      ExpectShown(picture.InWindow(c.width, c.height), c.width, c.height, name + ", frame " + std::to_string(frame));
    }
  }
}

// A resize the presenter is not told of: the next frame finds the window's new size.
TEST_F(GdiPresenterTest, AResizedWindowGetsItsNewPlaceWithTheNextFrame) {
  Open(800, 600);
  ASSERT_TRUE(presenter_.SetPictureSize(640, 480));
  const Picture first(640, 480, 1);
  Flip(first);
  ExpectShown(first.InWindow(800, 600), 800, 600, "before");
  window_->Resize(1280, 720);
  const Picture second(640, 480, 2);
  Flip(second);
  ExpectShown(second.InWindow(1280, 720), 1280, 720, "wider");
  window_->Resize(500, 700);
  const Picture third(640, 480, 3);
  Flip(third);
  ExpectShown(third.InWindow(500, 700), 500, 700, "taller");
}

TEST_F(GdiPresenterTest, AnExposedWindowShowsTheFrameAndItsBarsAgain) {
  Open(1280, 720);
  ASSERT_TRUE(presenter_.SetPictureSize(640, 480));
  Picture picture(640, 480, 1);
  Flip(picture);
  window_->ScribbleAndExpose(0xFF0000);
  ExpectShown(picture.InWindow(1280, 720), 1280, 720, "after the expose");
  // The palette changed since the flip: the exposure shows the front buffer through the new one.
  picture.Recolour(5);
  window_->ScribbleAndExpose(0x00FF00);
  ExpectShown(picture.InWindow(1280, 720), 1280, 720, "after the palette changed");
}

// A change that comes while the frame is still on is held until the next vertical blank, and
// shown then.
TEST_F(GdiPresenterTest, APaletteChangeShowsTheFrameThroughTheNewEntries) {
  Open(700, 500);
  ASSERT_TRUE(presenter_.SetPictureSize(320, 200));
  Picture picture(320, 200, 1);
  Flip(picture);
  const std::vector<std::uint32_t> before = picture.InWindow(700, 500);
  picture.Recolour(9);
  presenter_.PaletteChanged(picture.Frame());
  ExpectShown(before, 700, 500, "held while the frame is on");
  presenter_.WaitForVerticalBlank();
  ExpectShown(picture.InWindow(700, 500), 700, 500, "at the vertical blank");
  // Well after the flip it shows at once.
  SleepUntil(MonotonicNanoseconds() + 40000000u);
  picture.Recolour(21);
  presenter_.PaletteChanged(picture.Frame());
  ExpectShown(picture.InWindow(700, 500), 700, 500, "at once");
}

TEST_F(GdiPresenterTest, FlipsReturnNoSoonerThanTheirRefreshes) {
  Open(320, 200);
  ASSERT_TRUE(presenter_.SetPictureSize(320, 200));
  presenter_.SetRefreshRate(60, 2);
  const Picture picture(320, 200, 1);
  Flip(picture);
  const std::uint64_t start = MonotonicNanoseconds();
  for (int flip = 0; flip < 4; ++flip) Flip(picture);
  // Four frames of two refreshes at 60 Hz; where the desktop is composed (not under Wine) each may
  // end on the compositor's refresh, up to a quarter of one before the clock's moment.
  constexpr std::uint64_t kRefresh = 1000000000u / 60u;
  EXPECT_GE(MonotonicNanoseconds() - start, 4u * (2u * kRefresh - kRefresh / 4u));
}

SystemTestWindow* GdiPresenterTest::window_ = nullptr;

}  // namespace
