/*
 * Checks the high and low detail background renderers in two ways: byte for byte against the plain
 * reference, and by geometric facts that need no reference. The fixture builds one sine table and
 * three textures, two of which store their own coordinates, so a drawn pixel tells which texel it
 * came from. Frames start out filled with 0xEE, which makes a write outside the expected pixels
 * visible.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/show/rotozoom_reference.h"
#include "vorpsave/show_logic/rotozoom.h"

namespace {

constexpr std::ptrdiff_t kPitch = 704;  // wider than the picture, as a surface's pitch may be

class RotozoomTest : public ::testing::Test {
 protected:
  RotozoomTest() {
    BuildSineTable(sine_);
    // Drawing a view once with columns_ and once with rows_ gives both coordinates of the texel at
    // a pixel. The values of mixed_ stay within 10 to 73, so they can't be mistaken for the 0xEE
    // filler.
    for (int v = 0; v < 64; ++v)
      for (int u = 0; u < 64; ++u) {
        columns_[64 * v + u] = static_cast<std::uint8_t>(u);
        rows_[64 * v + u] = static_cast<std::uint8_t>(v);
        mixed_[64 * v + u] = static_cast<std::uint8_t>(10 + (u * 5 + v * 11 + u * v) % 64);
      }
  }

  std::vector<std::uint8_t> High(const std::uint8_t* texture, const RotozoomView& view) {
    std::vector<std::uint8_t> frame(kPitch * 480, 0xEE);
    DrawRotozoomHighFrame(frame.data(), kPitch, texture, sine_, view, pairs_);
    return frame;
  }
  // The texel (column u, row v) shown at a pixel.
  static std::pair<int, int> TexelAt(const std::vector<std::uint8_t>& us, const std::vector<std::uint8_t>& vs,
                                     int x, int y) {
    return {us[y * kPitch + x], vs[y * kPitch + x]};
  }

  // Where two frames first differ, or an empty text when they are the same.
  static std::string FirstDifference(const std::vector<std::uint8_t>& actual, const std::vector<std::uint8_t>& expected) {
    // The end of the expected frame isn't passed, so it must be at least as long as the actual
    // one.
    const auto [a, e] = std::mismatch(actual.begin(), actual.end(), expected.begin());
    if (a == actual.end()) return "";
    // The offset splits by the pitch, not the width: offset 1410 is pixel 2,2, and an x of 640 or
    // more lies in the padding.
    const std::ptrdiff_t at = a - actual.begin();
    return "pixel " + std::to_string(at % kPitch) + "," + std::to_string(at / kPitch) + " is " + std::to_string(*a) +
           ", expected " + std::to_string(*e);
  }

  SineTable sine_;
  RotozoomPairs pairs_;  // kept from one frame to the next, as the show keeps them
  std::uint8_t columns_[4096];
  std::uint8_t rows_[4096];
  std::uint8_t mixed_[4096];
};

// The views come one after another with the same kept pairs, the texture changing every few, so
// that the pairs must follow both the steps' signs and the texture.
TEST_F(RotozoomTest, MatchesThePlainAlgorithmOverManyViewsAndTextures) {
  std::mt19937 generator(20261222);
  std::uniform_int_distribution<std::int32_t> angle(-5000, 5000), zoom(-70000, 70000), pan(-200, 200);
  // The fixed views cover quarter turns, a zero zoom, negative zooms, and zooms and pans large
  // enough to make the 32-bit arithmetic wrap.
  std::vector<RotozoomView> views = {
      {0, 24000, 0, 0},           {512, 65536, 0, 0},          {1023, 16384, 3, -5},
      {-1, -65536, 70, 70},       {7, 0, 0, 0},                {100, 0x7FFFFFFF, 0x7FFF, -0x8000},
      {-2049, -0x7FFFFFFF, 1 << 20, 1 << 30},
  };
  for (int i = 0; i < 60; ++i) views.push_back({angle(generator), zoom(generator), pan(generator), pan(generator)});

  const std::uint8_t* textures[] = {mixed_, columns_, rows_};
  for (std::size_t i = 0; i < views.size(); ++i) {
    const RotozoomView& view = views[i];
    // Views 0 to 4 use mixed_, 5 to 9 columns_, 10 to 14 rows_, and view 15 begins again with
    // mixed_.
    const std::uint8_t* texture = textures[i / 5 % 3];
    for (int step : {1, 2}) {
      std::vector<std::uint8_t> expected(kPitch * 480, 0xEE), actual(kPitch * 480, 0xEE);
      DrawRotozoomReference(expected.data(), kPitch, texture, sine_, view, step);
      // Only the high detail renderer takes the kept pairs; the low detail call between two of
      // them has no part in their state.
      if (step == 1) {
        DrawRotozoomHighFrame(actual.data(), kPitch, texture, sine_, view, pairs_);
      } else {
        DrawRotozoomLowFrame(actual.data(), kPitch, texture, sine_, view);
      }
      ASSERT_EQ(FirstDifference(actual, expected), "")
          << "view " << i << ": angle " << view.angle << " zoom " << view.zoom << " pan " << view.panU << ","
          << view.panV << " texture " << i / 5 % 3 << (step == 1 ? " high" : " low");
    }
  }
}

TEST_F(RotozoomTest, AtAngleZeroTheCentreShowsThePanTexelAndAxesRunAlongRowsAndColumns) {
  for (auto [panU, panV] : {std::pair{0, 0}, std::pair{5, 60}}) {
    const RotozoomView view{0, 65536, panU, panV};
    const auto us = High(columns_, view), vs = High(rows_, view);
    // The row starts 320 steps of 65535 before the pan, so after 320 pixels the sum is exactly the
    // pan, without a rounding remainder.
    ASSERT_EQ(TexelAt(us, vs, 320, 240), std::pair(panU, panV));
    // One pixel left is one texel back along v; one pixel up one texel back along u.
    ASSERT_EQ(TexelAt(us, vs, 319, 240), std::pair(panU, (panV + 63) % 64));
    ASSERT_EQ(TexelAt(us, vs, 320, 239), std::pair((panU + 63) % 64, panV));
    for (int x = 0; x < 640; ++x) ASSERT_EQ(us[240 * kPitch + x], panU) << "pan " << panU << "," << panV << " x " << x;
    for (int y = 0; y < 480; ++y) ASSERT_EQ(vs[y * kPitch + 320], panV) << "pan " << panU << "," << panV << " y " << y;
  }
}

// At angle 512 the cosine is 0 and the sine 65535, so u grows along x while v falls as y grows.
// One row below the centre v is -65535, which lies in texel 63.
TEST_F(RotozoomTest, AQuarterTurnSwapsTheScreenAxes) {
  const RotozoomView view{512, 65536, 0, 0};
  const auto us = High(columns_, view), vs = High(rows_, view);
  EXPECT_EQ(TexelAt(us, vs, 320, 240), std::pair(0, 0));
  for (int x = 0; x < 640; ++x) ASSERT_EQ(vs[240 * kPitch + x], 0) << "x " << x;
  for (int y = 0; y < 480; ++y) ASSERT_EQ(us[y * kPitch + 320], 0) << "y " << y;
  EXPECT_EQ(TexelAt(us, vs, 319, 240), std::pair(63, 0));
  EXPECT_EQ(TexelAt(us, vs, 320, 241), std::pair(0, 63));
}

TEST_F(RotozoomTest, ANegativeZoomShowsThePlaneTurnedByHalfATurn) {
  for (int angle : {0, 300, 1200}) {
    const auto forward = High(mixed_, {angle, 65536, 0, 0});
    const auto backward = High(mixed_, {angle, -65536, 0, 0});
    // Pixel x,y has its partner at 640-x,480-y. Row 0 and column 0 are left out because their
    // partners would be at 480 and 640, outside the picture.
    for (int y = 1; y < 480; ++y)
      for (int x = 1; x < 640; ++x)
        ASSERT_EQ(backward[y * kPitch + x], forward[(480 - y) * kPitch + (640 - x)])
            << "angle " << angle << " at " << x << "," << y;
  }
}

TEST_F(RotozoomTest, AnglesCountByTheirLowElevenBits) {
  // For example -2048 * 3 + 5 is -6139, whose low eleven bits are 5.
  for (auto [angle, same] : {std::pair{2048 + 77, 77}, std::pair{-1, 2047}, std::pair{-2048 * 3 + 5, 5}}) {
    ASSERT_EQ(FirstDifference(High(mixed_, {angle, 30000, 1, 2}), High(mixed_, {same, 30000, 1, 2})), "") << angle;
  }
}

TEST_F(RotozoomTest, LowDetailWritesOnlyEvenRowsAndColumns) {
  std::vector<std::uint8_t> frame(kPitch * 480, 0xEE);
  DrawRotozoomLowFrame(frame.data(), kPitch, mixed_, sine_, {200, 24000, 0, 0});
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < kPitch; ++x) {
      const bool drawn = y % 2 == 0 && x % 2 == 0 && x < 640;
      ASSERT_EQ(frame[y * kPitch + x] == 0xEE, !drawn) << x << "," << y;
    }
}

}  // namespace
