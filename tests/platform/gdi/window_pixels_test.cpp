// Drawing on a real system window under Wine: the points a drawing put change, the others keep
// what the window showed, and what lies outside the client area is left out.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/windows/window_pixels_system.h"
#include "tests/support/pixel_mismatches.h"
#include "tests/support/windows/system_test_window.h"

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 120;
constexpr std::uint32_t kShown = 0x3366CC;  // what the window showed before

std::uint32_t Drawn(int x, int y) { return static_cast<std::uint32_t>(x * 0x010203 + y * 0x030201) & 0xFFFFFFu; }

TEST(WindowPixelsTest, OnlyThePointsDrawnChange) {
  SystemTestWindow window(kWidth, kHeight);
  ASSERT_NE(window.Handle(), 0u) << "no system window";
  struct Case {
    int x, y, width, height;
    bool checkerboard;  // every other point drawn, else all of them
    const char* what;
  } cases[] = {
      {10, 20, 50, 30, false, "a whole rectangle"},
      {0, 0, kWidth, kHeight, true, "every other point of the window"},
      {150, 100, 100, 60, false, "reaching past the right and bottom edges"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    window.ScribbleAndExpose(kShown);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(c.width) * c.height);
    std::vector<std::uint8_t> written(pixels.size());
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        pixels[static_cast<std::size_t>(y) * c.width + x] = Drawn(c.x + x, c.y + y);
        written[static_cast<std::size_t>(y) * c.width + x] = !c.checkerboard || (x + y) % 2 == 0;
      }
    }
    windows_drawing::PutPixels(window.Handle(), c.x, c.y, c.width, c.height, pixels.data(),
                               static_cast<std::size_t>(c.width), c.checkerboard ? written.data() : nullptr);
    window.Pump();
    const std::vector<std::uint32_t> shown = window.ClientPixels(kWidth, kHeight);
    ASSERT_EQ(PixelMismatches(shown, kWidth, kHeight,
                              [&](int x, int y) {
                                const bool inside = x >= c.x && y >= c.y && x < c.x + c.width && y < c.y + c.height;
                                const bool drawn = inside && (!c.checkerboard || (x - c.x + y - c.y) % 2 == 0);
                                return drawn ? Drawn(x, y) : kShown;
                              }),
              "");
  }
}

}  // namespace
