// The Wayland presenter on a canvas of the test's own: which pixels of the compositor's buffers it
// writes, what it tells the compositor changed, and how many refreshes each picture stays on.
#include "platform/ddraw/wayland/wayland_presenter.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/ddraw/frame_pace.h"
#include "platform/win/wayland/wayland_display.h"

namespace {

// Two buffers that take turns, as a compositor gives them back; a new one holds garbage, so that
// a picture drawn without its bars shows.
class FakeCanvas final : public WaylandCanvas {
 public:
  struct Committed {
    int buffer, x, y, width, height;
    bool operator==(const Committed&) const = default;
  };
  int width = 1280;
  int height = 720;
  std::vector<Committed> commits;
  int frameRequests = 0;

  bool NextBuffer(Buffer& out) override {
    Held& b = buffers_[next_];
    if (b.width != width || b.height != height) {
      b.pixels.assign(static_cast<std::size_t>(width) * height, 0x12345678u);
      b.width = width;
      b.height = height;
      b.layout = 0;
    }
    out = {b.pixels.data(), static_cast<std::size_t>(width) * 4, width, height, &b.layout};
    taken_ = next_;
    next_ ^= 1;
    return true;
  }
  void Commit(int x, int y, int w, int h) override { commits.push_back({taken_, x, y, w, h}); }
  void RequestFrame() override { ++frameRequests; }
  bool WaitForFrame(std::uint64_t) override { return true; }
  bool FrameDue() const override { return true; }
  int RefreshMilliHz() const override { return 60000; }

  std::uint32_t At(int buffer, int x, int y) const {
    return buffers_[buffer].pixels[static_cast<std::size_t>(y) * buffers_[buffer].width + x] & 0xFFFFFFu;
  }

 private:
  struct Held {
    std::vector<std::uint32_t> pixels;
    int width = 0;
    int height = 0;
    std::uint64_t layout = 0;
  };
  std::array<Held, 2> buffers_;
  int next_ = 0;
  int taken_ = -1;
};

FakeCanvas* g_canvas = nullptr;
WaylandCanvas* Lookup(HWND) { return g_canvas; }

class WaylandPresenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_canvas = &canvas_;
    entries_[1] = {255, 0, 0, 0};
    presenter_.SetWindow(reinterpret_cast<HWND>(std::uintptr_t{1}));
  }
  void TearDown() override {
    g_canvas = nullptr;
    SetFramePace(FramePace::kClassic);
  }
  // A 640 x 480 picture of palette entry 1 (red).
  DisplayFrame Frame() { return {pixels_.data(), 640, 480, 640, entries_.data()}; }

  FakeCanvas canvas_;
  WaylandPresenter presenter_{&Lookup};
  std::vector<BYTE> pixels_ = std::vector<BYTE>(640 * 480, 1);
  std::array<PALETTEENTRY, 256> entries_{};
};

TEST_F(WaylandPresenterTest, EachBufferGetsItsBarsOnceThenOnlyThePictureIsNew) {
  presenter_.SetPictureSize(640, 480);
  ASSERT_EQ(canvas_.commits.size(), 1u);
  EXPECT_EQ(canvas_.commits[0], (FakeCanvas::Committed{0, 0, 0, 1280, 720}));
  EXPECT_EQ(canvas_.At(0, 640, 360), 0u) << "black at once";
  for (int i = 0; i < 3; ++i) presenter_.Present(Frame());
  // Buffer 1 is new: drawn whole; buffer 0 held the black: drawn whole; buffer 1 again: its bars
  // stand, only the picture is new.
  const std::vector<FakeCanvas::Committed> expected = {
      {0, 0, 0, 1280, 720}, {1, 0, 0, 1280, 720}, {0, 0, 0, 1280, 720}, {1, 160, 0, 960, 720}};
  EXPECT_EQ(canvas_.commits, expected);
  for (int buffer : {0, 1}) {
    // 640 x 480 in 1280 x 720: 960 x 720 between bars of 160, every pixel written.
    ASSERT_EQ(canvas_.At(buffer, 159, 360), 0u) << "buffer " << buffer;
    ASSERT_EQ(canvas_.At(buffer, 160, 0), 0xFF0000u) << "buffer " << buffer;
    ASSERT_EQ(canvas_.At(buffer, 1119, 719), 0xFF0000u) << "buffer " << buffer;
    ASSERT_EQ(canvas_.At(buffer, 1120, 360), 0u) << "buffer " << buffer;
    ASSERT_EQ(canvas_.At(buffer, 1279, 0), 0u) << "buffer " << buffer;
  }
  // The surface's size changes (another scale, say): new buffers, drawn whole at the new size.
  canvas_.width = 1024;
  canvas_.height = 768;
  canvas_.commits.clear();
  presenter_.Present(Frame());
  presenter_.Present(Frame());
  presenter_.Present(Frame());
  const std::vector<FakeCanvas::Committed> resized = {{0, 0, 0, 1024, 768}, {1, 0, 0, 1024, 768}, {0, 0, 0, 1024, 768}};
  EXPECT_EQ(canvas_.commits, resized);
  EXPECT_EQ(canvas_.At(0, 0, 0), 0xFF0000u);
  EXPECT_EQ(canvas_.At(0, 1023, 767), 0xFF0000u);
}

TEST_F(WaylandPresenterTest, APictureStaysOnForThePacesRefreshes) {
  struct Case {
    FramePace pace;
    int requestsPerFlip;  // beyond the callback of the flip's own commit, at 60 Hz
  };
  for (const Case& c : {Case{FramePace::kClassic, 1}, Case{FramePace::kSmooth, 0}}) {
    SetFramePace(c.pace);
    canvas_.frameRequests = 0;
    presenter_.Release();
    presenter_.Present(Frame());  // the first flip waits for nothing
    for (int i = 0; i < 4; ++i) presenter_.Present(Frame());
    ASSERT_EQ(canvas_.frameRequests, 4 * c.requestsPerFlip) << (c.pace == FramePace::kClassic ? "classic" : "smooth");
  }
}

TEST_F(WaylandPresenterTest, APaletteChangeWhileAFrameIsDrawnWaitsForTheNextRefresh) {
  presenter_.SetFrameSource([this](DisplayFrame& frame) {
    frame = Frame();
    return true;
  });
  presenter_.Present(Frame());
  const std::size_t flipped = canvas_.commits.size();
  entries_[1] = {0, 0, 255, 0};
  presenter_.PaletteChanged(Frame());
  EXPECT_EQ(canvas_.commits.size(), flipped) << "shown at once";
  presenter_.WaitForVerticalBlank();
  ASSERT_EQ(canvas_.commits.size(), flipped + 1) << "not shown at the refresh";
  EXPECT_EQ(canvas_.At(canvas_.commits.back().buffer, 640, 360), 0x0000FFu);
}

}  // namespace
