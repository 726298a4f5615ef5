/*
 * Builds the program's colour palette from fixed colour ramps. Each ramp pairs a run of palette
 * indices with a gradient defined here, and SharedPalette samples the gradients into those entries
 * after checking that the runs keep to their ranges. MakePalette starts from that result and
 * writes 64 texture colours supplied by the caller. Colours are floating point until ToRgb turns
 * them into bytes.
 */
#include "assets/palette.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// The jump from white at 0.56 to brown at 0.60 makes a hard horizon line. With 28 entries sampled
// at i / 27, entry 89 falls at 0.556, just before the white stop, and entry 90 at 0.593, nearly at
// the brown.
const Gradient kTitleChromeColours{{0.0, Rgb255(8, 14, 52)},     {0.30, Rgb255(40, 90, 190)},
                                   {0.52, Rgb255(170, 215, 255)}, {0.56, Rgb255(255, 255, 255)},
                                   {0.60, Rgb255(84, 40, 16)},    {0.80, Rgb255(178, 96, 34)},
                                   {1.0, Rgb255(236, 178, 96)}};
// The lettering's edges run from their dark outer ring to their light inner one.
const Gradient kTitleEdgeColours{{0.0, Rgb255(2, 3, 14)},
                                 {0.35, Rgb255(24, 36, 90)},
                                 {0.7, Rgb255(120, 140, 200)},
                                 {1.0, Rgb255(236, 242, 255)}};
const Gradient kWordmarkFaceColours{{0.0, Rgb255(90, 10, 4)},    {0.30, Rgb255(200, 40, 10)},
                                    {0.60, Rgb255(250, 150, 20)}, {0.85, Rgb255(255, 225, 90)},
                                    {1.0, Rgb255(255, 255, 230)}};
// The stops sit a quarter apart to match the five entries of kWordmarkEdge, which are sampled at
// 0, 0.25, 0.5, 0.75 and 1.
const Gradient kWordmarkEdgeColours{{0.0, Rgb255(14, 2, 2)},
                                    {0.25, Rgb255(40, 8, 5)},
                                    {0.5, Rgb255(110, 40, 20)},
                                    {0.75, Rgb255(200, 150, 100)},
                                    {1.0, Rgb255(255, 246, 200)}};

const Gradient kFireColours{{0.0, Rgb255(40, 4, 2)},       {0.25, Rgb255(150, 20, 6)},
                            {0.50, Rgb255(235, 90, 12)},   {0.72, Rgb255(255, 180, 40)},
                            {0.88, Rgb255(255, 235, 140)}, {1.0, Rgb255(255, 255, 255)}};
const Gradient kSmokeColours{{0.0, Rgb255(18, 16, 16)}, {0.6, Rgb255(92, 86, 82)}, {1.0, Rgb255(176, 170, 162)}};
const Gradient kSteelColours{{0.0, Rgb255(6, 10, 24)},      {0.30, Rgb255(44, 62, 96)},
                             {0.60, Rgb255(122, 142, 172)}, {0.85, Rgb255(206, 218, 236)},
                             {1.0, Rgb255(255, 255, 255)}};
const Gradient kGoldColours{{0.0, Rgb255(24, 12, 2)},     {0.35, Rgb255(120, 72, 14)},
                            {0.65, Rgb255(214, 160, 40)}, {0.88, Rgb255(255, 226, 120)},
                            {1.0, Rgb255(255, 250, 220)}};
const Gradient kSparkRoseColours{{0.0, Rgb255(30, 2, 18)},      {0.40, Rgb255(170, 20, 110)},
                                 {0.75, Rgb255(255, 100, 200)}, {1.0, Rgb255(255, 235, 250)}};
const Gradient kSparkJadeColours{{0.0, Rgb255(2, 20, 22)},      {0.40, Rgb255(10, 130, 120)},
                                 {0.75, Rgb255(60, 240, 200)},  {1.0, Rgb255(230, 255, 250)}};
const Gradient kSparkAzureColours{{0.0, Rgb255(10, 10, 50)},      {0.40, Rgb255(90, 110, 250)},
                                  {0.75, Rgb255(175, 200, 255)}, {1.0, Rgb255(240, 248, 255)}};

}  // namespace

// Each ramp gives its first index, its number of entries and its gradient. The runs must not
// overlap, so a longer ramp means moving those after it: 74 + 28 = 102, where kTitleEdge starts.
// Entries 137 and 138 belong to no ramp, and kSparkAzure ends at 255, the last index a byte can
// hold.
const Ramp kTitleChrome{74, 28, &kTitleChromeColours};
const Ramp kTitleEdge{102, 8, &kTitleEdgeColours};
const Ramp kWordmarkFace{110, 22, &kWordmarkFaceColours};
const Ramp kWordmarkEdge{132, 5, &kWordmarkEdgeColours};
const Ramp kFire{139, 24, &kFireColours};
const Ramp kSmoke{163, 12, &kSmokeColours};
const Ramp kSteel{175, 24, &kSteelColours};
const Ramp kGold{199, 18, &kGoldColours};
const Ramp kSparkRose{217, 14, &kSparkRoseColours};
const Ramp kSparkJade{231, 14, &kSparkJadeColours};
const Ramp kSparkAzure{245, 11, &kSparkAzureColours};

// Channels outside 0..1 are clamped before the conversion, since a larger value would wrap round
// in a byte: 1.2 gives 255, and 0.5 gives 127.5, rounded to 128.
Rgb ToRgb(Colour c) {
  auto byte = [](double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return {byte(c.r), byte(c.g), byte(c.b)};
}

Colour FromRgb(Rgb c) { return Rgb255(c.r, c.g, c.b); }

namespace {

// The ramps must keep to the plan: a title colour among the sprites' would be flashed with the
// title, a sprite colour in the title's range or the flash's two extra entries likewise.
void CheckPlan() {
  auto within = [](const Ramp& r, int first, int last) { return r.first >= first && r.Last() <= last; };
  for (const Ramp* r : {&kTitleChrome, &kTitleEdge, &kWordmarkFace, &kWordmarkEdge}) {
    if (!within(*r, kTitleFirst, kTitleLast)) throw std::logic_error("a title ramp outside the title's entries");
  }
  for (const Ramp* r : {&kFire, &kSmoke, &kSteel, &kGold, &kSparkRose, &kSparkJade, &kSparkAzure}) {
    // The later of the two bounds applies, so a sprite ramp stays clear of the flash even if the
    // flash's range reaches past kSpriteFirst.
    if (!within(*r, std::max(kSpriteFirst, kFlashLast + 1), kSpriteLast)) {
      throw std::logic_error("a sprite ramp outside the sprites' entries");
    }
  }
}

}  // namespace

// The plan is checked on every call, before any entry is written, so a misplaced ramp throws
// instead of yielding a palette.
Palette SharedPalette() {
  CheckPlan();
  Palette p{};  // 0..73 black
  for (const Ramp* ramp : {&kTitleChrome, &kTitleEdge, &kWordmarkFace, &kWordmarkEdge, &kFire, &kSmoke, &kSteel,
                           &kGold, &kSparkRose, &kSparkJade, &kSparkAzure}) {
    for (int i = 0; i < ramp->count; ++i) {
      // Dividing by count - 1 puts both ends of the gradient in the ramp: kSmoke's entry 163 is at
      // 0 and entry 174 at 11 / 11 = 1. A ramp of one entry would divide by zero, so it takes the
      // gradient's end colour.
      p[ramp->first + i] = ToRgb(ramp->colours->At(ramp->count == 1 ? 1.0 : double(i) / (ramp->count - 1)));
    }
  }
  return p;
}

Palette MakePalette(const std::array<Colour, 64>& textureColours) {
  Palette p = SharedPalette();
  // The array's order is the index order: colour i lands at kTextureFirst + i, replacing what
  // SharedPalette left there.
  for (int i = 0; i < 64; ++i) p[kTextureFirst + i] = ToRgb(textureColours[i]);
  return p;
}
