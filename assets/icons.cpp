/*
 * Paints the larger program icons, the document and maker icons and the cursor by evaluating
 * signed distances to shapes at sample points. Each painter hands Render a function that maps
 * picture coordinates through Frame into a -1..1 square, then stacks paints with Over, back to
 * front, so the order of those calls decides what hides what. ToRgba turns the result into bytes.
 * Program icons of 48 pixels or less bypass all this and come from the pixel designs.
 */
#include "assets/icons.h"

#include <array>
#include <cmath>

#include "assets/emblem.h"
#include "assets/icon_pixels.h"
#include "assets/lighting.h"
#include "assets/makermark.h"
#include "assets/palette.h"
#include "assets/quantise.h"

namespace {

RgbaImage ToRgba(const PaintImage& paint) {
  RgbaImage out(paint.width, paint.height);
  for (int y = 0; y < paint.height; ++y) {
    for (int x = 0; x < paint.width; ++x) {
      const Paint& p = paint.pixels[static_cast<std::size_t>(y) * paint.width + x];
      std::uint8_t* o = out.At(x, y);
      // The image starts zeroed, so skipping leaves the pixel transparent and also avoids dividing
      // by zero below.
      if (p.a <= 0) continue;
      // Paint carries colour already multiplied by alpha, while the bytes hold plain colour: 0.4
      // at alpha 0.5 becomes 0.8.
      const Rgb c = ToRgb(p.c * (1 / p.a));
      o[0] = c.r;
      o[1] = c.g;
      o[2] = c.b;
      o[3] = static_cast<std::uint8_t>(std::lround(Clamp01(p.a) * 255));
    }
  }
  return out;
}

constexpr int kSamples = 4;

// Maps a picture of `size` pixels onto -1..1 with a margin of `margin` pixels.
struct Frame {
  // The margin must stay below half the size, or the scale reaches zero or flips. With size 64 and
  // margin 2 the scale is 30, so x = 2 maps to -1 and x = 62 to 1.
  double size, margin;
  Vec2 Unit(double x, double y) const {
    const double half = size / 2, scale = half - margin;
    return {(x - half) / scale, (y - half) / scale};
  }
  // One picture pixel in unit coordinates; dividing a distance by it gives pixels, which keeps
  // edges equally sharp at any size.
  double Pixel() const { return 1 / (size / 2 - margin); }
};

}  // namespace

RgbaImage MakeProgramIcon(int size) {
  if (size <= 48) return MakePixelProgramIcon(size);
  // The margin grows with the picture, 1 pixel at 64 and 4 at 256, so the proportions hold.
  const Frame f{static_cast<double>(size), size / 64.0};
  return ToRgba(Render(size, size, kSamples, [&](double x, double y) {
    const Vec2 p = f.Unit(x, y);
    const double tileD = RoundBoxDistance(p, {0, 0}, {1, 1}, 0.28);
    // The tile: night blue, lighter at the top, with a bright bevel along its upper edge.
    const double bevel = SmoothStep(-0.12, -0.02, tileD) * (p.y < 0 ? 0.5 : 0.15);
    const Colour tile = MixColour(Rgb255(30, 50, 120), Rgb255(6, 8, 30), Clamp01((p.y + 1) / 2));
    Paint out = Solid(tile + Rgb255(90, 120, 200) * bevel, Coverage(tileD / f.Pixel()));
    const double glow = std::exp(-p.Dot(p) * 2.2) * 0.55;
    // Scaling the glow by the tile's own alpha keeps it from spilling past the rounded corners.
    out = Over(Solid(Rgb255(70, 140, 255), glow * out.a), out);
    const double scale = 0.86;
    // Dividing the point by the scale shrinks the emblem, so the pixel width must be divided too.
    return Over(EmblemPaint(p * (1 / scale), 0, f.Pixel() / scale), out);
  }));
}

RgbaImage MakeMakerIcon() {
  const Frame f{kIconSize, 2};
  return ToRgba(Render(kIconSize, kIconSize, kSamples, [&](double x, double y) {
    return MarkPaint(f.Unit(x, y), MarkStage{}, f.Pixel());
  }));
}

RgbaImage MakeDocumentIcon() {
  const Frame f{kIconSize, 1};
  constexpr double kFold = 0.42;
  return ToRgba(Render(kIconSize, kIconSize, kSamples, [&](double x, double y) {
    const Vec2 p = f.Unit(x, y);
    // A page with its upper right corner folded over.
    const std::array<Vec2, 5> page{{{-0.78, -1}, {0.78 - kFold, -1}, {0.78, -1 + kFold}, {0.78, 1}, {-0.78, 1}}};
    const double pageD = PolygonDistance(p, page);
    const double shade = 0.92 - 0.1 * Clamp01((p.y + 1) / 2);
    Paint out = Solid(MixColour(Rgb255(120, 130, 150), Rgb255(250, 250, 255), shade * SmoothStep(0.0, -0.06, pageD) + 0.1),
                      Coverage(pageD / f.Pixel()));
    const std::array<Vec2, 3> fold{{{0.78 - kFold, -1}, {0.78 - kFold, -1 + kFold}, {0.78, -1 + kFold}}};
    const double foldD = PolygonDistance(p, fold);
    out = Over(Solid(Rgb255(185, 195, 215), Coverage(foldD / f.Pixel())), out);
    // Lines of text above the emblem.
    for (int i = 0; i < 3; ++i) {
      const double ly = -0.74 + i * 0.16;
      // The top line ends at 0.24, short of the fold's left side at 0.36.
      const double right = i == 0 ? 0.78 - kFold - 0.12 : 0.56;
      const double lineD = SegmentDistance(p, {-0.56, ly}, {right, ly}) - 0.035;
      out = Over(Solid(Rgb255(120, 135, 170), Coverage(lineD / f.Pixel())), out);
    }
    const double scale = 0.5;
    return Over(EmblemPaint((p - Vec2{0, 0.42}) * (1 / scale), kPi / 8, f.Pixel() / scale), out);
  }));
}

RgbaImage MakeCursor() {
  const Frame f{kCursorSize, 1};
  return ToRgba(Render(kCursorSize, kCursorSize, kSamples, [&](double x, double y) {
    const Vec2 p = f.Unit(x, y);
    const double px = f.Pixel();
    // Four arms with a gap round the centre; a dark outline keeps them visible on white.
    double armD = 1e9;
    for (int i = 0; i < 4; ++i) {
      const Vec2 dir = Rotate({1, 0}, i * kPi / 2);
      armD = std::min(armD, SegmentDistance(p, dir * 0.3, dir * 0.94));
    }
    Paint out = Solid(Rgb255(10, 10, 20), Coverage((armD - 3.2 * px) / px));
    out = Over(Solid(Rgb255(255, 255, 255), Coverage((armD - 1.2 * px) / px)), out);
    std::array<Vec2, 8> star;
    // Alternating radii make four points, which lie along the arms.
    for (int i = 0; i < 8; ++i) star[i] = Rotate({i % 2 == 0 ? 0.24 : 0.07, 0}, i * kPi / 4);
    const double starD = PolygonDistance(p, star);
    out = Over(Solid(Rgb255(10, 10, 20), Coverage((starD - 2 * px) / px)), out);
    // Runs from 1 at the star's upper left to 0.5 at its lower right, 0.75 at the centre.
    const double b = 0.5 + 0.5 * Clamp01(0.5 - (p.x + p.y) * 2);
    out = Over(Solid(kGold.colours->At(b), Coverage(starD / px)), out);
    return out;
  }));
}
