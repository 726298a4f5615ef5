// Every conversion form against the plain table lookup, and the fused nearest scaling against
// working out each window pixel on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/ddraw/argb_converter.h"
#include "platform/ddraw/nearest_scaler.h"

namespace {

// The flags byte is random too, so a conversion that let it leak into the colour would differ from
// the lookup. Braced initialisers are evaluated from left to right, so a seed gives the same
// palette on each run.
void RandomEntries(std::mt19937& random, PALETTEENTRY (&entries)[256]) {
  for (PALETTEENTRY& e : entries) {
    e = {static_cast<BYTE>(random()), static_cast<BYTE>(random()), static_cast<BYTE>(random()),
         static_cast<BYTE>(random())};
  }
}

std::vector<BYTE> RandomIndices(std::mt19937& random, std::size_t count) {
  std::vector<BYTE> indices(count);
  for (BYTE& i : indices) i = static_cast<BYTE>(random());
  return indices;
}

// The parameter is the conversion form under test; forms that the processor does not support are
// skipped.
class ArgbConverterTest : public ::testing::TestWithParam<ArgbConverter::Kind> {};

TEST_P(ArgbConverterTest, GivesThePlainLookupAtEveryWidthAndAfterEveryPaletteChange) {
  if (!ArgbConverter::Supported(GetParam())) GTEST_SKIP() << "this processor lacks it";
  std::mt19937 random(7);
  ArgbConverter converter(GetParam());
  ASSERT_EQ(converter.GetKind(), GetParam());
  PALETTEENTRY entries[256];
  // Widths around the vector sizes, odd ones for the pair table; rows wider than they are drawn.
  for (DWORD width : {1u, 2u, 15u, 63u, 64u, 65u, 127u, 640u}) {
    // The second palette goes into the same converter, which shows whether anything computed from
    // the first one is kept by mistake.
    for (int palette = 0; palette < 2; ++palette) {
      RandomEntries(random, entries);
      converter.SetEntries(entries);
      ArgbTable table;
      BuildArgbTable(entries, table);
      const DWORD height = 3;
      // Source pitch and target stride exceed the width by different amounts, so mixing them up or
      // assuming packed rows shifts the pixels from the second row on.
      const LONG pitch = static_cast<LONG>(width + 5);
      const std::vector<BYTE> source = RandomIndices(random, static_cast<std::size_t>(pitch) * height);
      const std::size_t stride = width + 3;
      std::vector<std::uint32_t> want(stride * height, 0xDEADBEEFu);
      // Copied before either conversion, so both targets start with the same marker. The
      // comparison covers the whole buffer, and a vector write that ran past the end of a row
      // would show in the gap.
      std::vector<std::uint32_t> got(want);
      ConvertToArgb(source.data(), pitch, width, height, table, want.data(), stride * 4);
      converter.Convert(source.data(), pitch, width, height, got.data(), stride * 4);
      for (std::size_t i = 0; i < want.size(); ++i) {
        ASSERT_EQ(got[i], want[i]) << "width " << width << ", palette " << palette << ", pixel " << i % stride
                                   << " of row " << i / stride;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryForm, ArgbConverterTest,
                         ::testing::Values(ArgbConverter::Kind::kPlain, ArgbConverter::Kind::kPairs,
                                           ArgbConverter::Kind::kBytePlanes),
                         [](const ::testing::TestParamInfo<ArgbConverter::Kind>& info) {
                           std::string name = ArgbConverter::NameOf(info.param);
                           // Test names may not contain spaces, and the names of the forms do.
                           name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                           return name;
                         });

TEST(PlacePictureTest, FillsOneSideAndCentresTheOther) {
  struct Case {
    int windowWidth, windowHeight;
    PicturePlace want;
  } cases[] = {
      {640, 480, {0, 0, 640, 480}},      // the picture's own size
      {1920, 1080, {240, 0, 1440, 1080}},  // wider: bars left and right
      {1280, 1024, {0, 32, 1280, 960}},  // taller: bars above and below
      {700, 500, {17, 0, 666, 500}},     // 500 * 4 / 3 is 666.67: whole pixels only
  };
  for (const Case& c : cases) {
    ASSERT_EQ(PlacePicture(640, 480, c.windowWidth, c.windowHeight), c.want) << c.windowWidth << "x" << c.windowHeight;
  }
}

// The picture pixel that window pixel (x, y) of the place shows: floor((t + 1/2) * picture / window)
// in 16.16 fixed point, worked out on its own.
std::uint32_t ShownPixel(const ArgbConverter& converter, const std::vector<BYTE>& picture, LONG pitch, int pictureWidth,
                         int pictureHeight, const PicturePlace& place, int x, int y) {
  const std::uint32_t stepX = (static_cast<std::uint32_t>(pictureWidth) << 16) / place.width;
  const std::uint32_t stepY = (static_cast<std::uint32_t>(pictureHeight) << 16) / place.height;
  const std::uint32_t sx = (stepX / 2 + static_cast<std::uint32_t>(x) * stepX) >> 16;
  const std::uint32_t sy = (stepY / 2 + static_cast<std::uint32_t>(y) * stepY) >> 16;
  return converter.Table()[picture[sy * pitch + sx]];
}

TEST(NearestScalerTest, EachWindowPixelShowsThePicturePixelUnderItsCentreAndBarsAreBlack) {
  std::mt19937 random(11);
  PALETTEENTRY entries[256];
  RandomEntries(random, entries);
  ArgbConverter converter;
  converter.SetEntries(entries);
  const int pictureWidth = 64;
  const int pictureHeight = 48;
  const LONG pitch = 70;
  const std::vector<BYTE> picture = RandomIndices(random, static_cast<std::size_t>(pitch) * pictureHeight);
  // Non-whole scales with blocks of up to 4 and 8 pixels and more, the picture's own size, and
  // a window smaller than the picture.
  for (auto expansion : {RowExpansion::Kind::kBlocks, RowExpansion::Kind::kPermutes8, RowExpansion::Kind::kPermutes16})
  for (auto [windowWidth, windowHeight] : {std::pair{150, 100}, {300, 170}, {64, 48}, {1000, 700}, {45, 40}}) {
    if (!RowExpansion::Supported(expansion)) continue;
    SCOPED_TRACE(RowExpansion::NameOf(expansion));
    const std::size_t stride = static_cast<std::size_t>(windowWidth) + 2;
    std::vector<std::uint32_t> window(stride * windowHeight, 0x12345678u);
    NearestScaler scaler(pictureWidth, pictureHeight, windowWidth, windowHeight, expansion);
    const PicturePlace place = scaler.Place();
    scaler.DrawPicture(converter, picture.data(), pitch, window.data(), stride * 4);
    // Outside the picture nothing is written before the bars are drawn.
    for (int y = 0; y < windowHeight; ++y) {
      for (int x = 0; x < static_cast<int>(stride); ++x) {
        const bool inside = x >= place.x && x < place.x + place.width && y >= place.y && y < place.y + place.height;
        const std::uint32_t got = window[y * stride + x];
        if (!inside) {
          ASSERT_EQ(got, 0x12345678u) << windowWidth << "x" << windowHeight << ": wrote outside at " << x << "," << y;
          continue;
        }
        ASSERT_EQ(got, ShownPixel(converter, picture, pitch, pictureWidth, pictureHeight, place, x - place.x, y - place.y))
            << windowWidth << "x" << windowHeight << ": window pixel " << x << "," << y;
      }
    }
    scaler.DrawBars(window.data(), stride * 4);
    for (int y = 0; y < windowHeight; ++y) {
      for (int x = 0; x < windowWidth; ++x) {
        const bool inside = x >= place.x && x < place.x + place.width && y >= place.y && y < place.y + place.height;
        if (!inside) {
          ASSERT_EQ(window[y * stride + x], 0xFF000000u) << "bar pixel " << x << "," << y;
        }
      }
      ASSERT_EQ(window[y * stride + windowWidth], 0x12345678u) << "the row's gap is left alone";
    }
  }
}

// Rows are streamed past the caches a whole cache line at a time, with plain stores before the
// first line and after the last: an image that starts anywhere in a line, with rows whose starts
// drift through the lines, gets the same pixels and nothing outside them.
TEST(NearestScalerTest, AnImageStartingAnywhereInACacheLineGetsTheSamePixels) {
  std::mt19937 random(13);
  PALETTEENTRY entries[256];
  RandomEntries(random, entries);
  ArgbConverter converter;
  converter.SetEntries(entries);
  const int pictureWidth = 64;
  const int pictureHeight = 48;
  const std::vector<BYTE> picture = RandomIndices(random, static_cast<std::size_t>(pictureWidth) * pictureHeight);
  struct Case {
    int windowWidth, windowHeight;
    int gap;  // pixels between one image row's end and the next one's start
  } cases[] = {
      {20, 15, 0},    // rows of 20 pixels: at most one whole line, or none
      {45, 40, 3},    // shorter than three lines, starts drifting row by row
      {64, 48, 0},    // the picture's own width: converted straight, no widening
      {64, 48, 1},
      {150, 100, 0},  // widened, a whole number of pixels per line missing
      {1000, 700, 5}, // long rows
      {40, 30, 0},    // narrowed
  };
  constexpr std::uint32_t kUntouched = 0x12345678u;
  constexpr std::size_t kGuard = 16;
  for (const Case& c : cases) {
    NearestScaler scaler(pictureWidth, pictureHeight, c.windowWidth, c.windowHeight);
    const PicturePlace place = scaler.Place();
    const std::size_t stride = static_cast<std::size_t>(place.width + c.gap);
    for (std::size_t offset = 0; offset < 16; ++offset) {
      std::vector<std::uint32_t> memory(stride * place.height + 2 * kGuard + 16, kUntouched);
      // The first pixel on a cache line, then `offset` pixels on.
      const std::size_t misalignment = reinterpret_cast<std::uintptr_t>(memory.data()) / 4 % 16;
      const std::size_t first = kGuard + (16 - misalignment) % 16 + offset;
      scaler.DrawPlace(converter, picture.data(), pictureWidth, memory.data() + first, stride * 4);
      for (std::size_t i = 0; i < memory.size(); ++i) {
        const bool inImage = i >= first && i < first + stride * place.height;
        const int x = inImage ? static_cast<int>((i - first) % stride) : -1;
        const int y = inImage ? static_cast<int>((i - first) / stride) : -1;
        const std::uint32_t want = x >= 0 && x < place.width
                                       ? ShownPixel(converter, picture, pictureWidth, pictureWidth, pictureHeight, place, x, y)
                                       : kUntouched;
        ASSERT_EQ(memory[i], want) << c.windowWidth << "x" << c.windowHeight << ", gap " << c.gap << ", image "
                                   << offset << " pixels into a line: "
                                   << (inImage ? "pixel " + std::to_string(x) + "," + std::to_string(y)
                                               : "outside the image, at " + std::to_string(i));
      }
    }
  }
}

}  // namespace
