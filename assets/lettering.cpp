#include "assets/lettering.h"

#include <cmath>

#include "assets/lighting.h"
#include "assets/palette.h"
#include "assets/quantise.h"
#include "assets/shapes.h"
#include "assets/typesetting.h"

namespace {

constexpr int kScale = 4;  // the distance field is set four times finer than the picture

struct LetterLook {
  const Ramp& face;
  const Ramp& edge;
  double bevel;    // width of the bevel inside the letters, in picture pixels
  double outline;  // width of the dark outline
};

// The lettering's paint: a face coloured by height in the line (`faceColour`), a bevel lit by the
// common light, and an outline that darkens outwards.
template <typename FaceColour>
IndexedImage Letter(const DistanceField& field, int width, int height, const LetterLook& look, const Palette& palette,
                    FaceColour&& faceColour) {
  const PaintImage paint = Render(width, height, 3, [&](double x, double y) {
    const double fx = x * kScale, fy = y * kScale;
    const double d = field.At(fx, fy) / kScale;
    if (d > look.outline + 1) return Paint{};
    const double gx = (field.At(fx + 1, fy) - field.At(fx - 1, fy)) / 2;
    const double gy = (field.At(fx, fy + 1) - field.At(fx, fy - 1)) / 2;
    const double g = std::max(std::hypot(gx, gy), 1e-6);
    const Vec2 outward{gx / g, gy / g};
    const double edge = Coverage((d - look.outline) * 1.0);
    const Colour rim = look.edge.colours->At(0.9 * (1 - Clamp01(d / look.outline)));
    Paint out = Solid(rim, edge);
    if (d < 0.5) {
      // Inside: the bevel slopes down towards the edge; its slope faces outwards.
      const double depth = -d / look.bevel;
      const double slope = depth < 1 ? 0.85 * (1 - depth) : 0;
      const Vec3 normal = Vec3{outward.x * slope, outward.y * slope, 1}.Normalised();
      const double light = MetalBrightness(normal, 12) / MetalBrightness({0, 0, 1}, 12);
      const Colour c = faceColour(y) * std::clamp(light, 0.35, 1.35);
      out = Over(Solid(c, Coverage(d)), out);
    }
    return out;
  });
  return Quantise(paint, palette, {look.face, look.edge});
}

}  // namespace

IndexedImage MakeTitle(const Palette& palette) {
  const DistanceField field =
      SetText("The Flarnex Screen Saver", {BoldSerifFont(), 0, 1.0, 0.01}, kTitleWidth, kTitleHeight, 7, kScale);
  // Chrome: sky above the horizon line in the middle of the letters, earth below.
  double top = kTitleHeight, bottom = 0;
  for (int y = 0; y < field.height; ++y) {
    for (int x = 0; x < field.width; ++x) {
      if (field.distance[y * field.width + x] < 0) {
        top = std::min(top, double(y) / kScale);
        bottom = std::max(bottom, double(y) / kScale);
      }
    }
  }
  return Letter(field, kTitleWidth, kTitleHeight, {kTitleChrome, kTitleEdge, 1.6, 3.0}, palette, [&](double y) {
    return kTitleChrome.colours->At(0.18 + 0.82 * Clamp01((y - top) / (bottom - top)));
  });
}

IndexedImage MakeWordmark(const Palette& palette) {
  const DistanceField field =
      SetText("FLARNEX", {BoldSansFont(), 0.24, 1.18, 0.06}, kWordmarkWidth, kWordmarkHeight, 6, kScale);
  const double top = 6, bottom = kWordmarkHeight - 6;
  return Letter(field, kWordmarkWidth, kWordmarkHeight, {kWordmarkFace, kWordmarkEdge, 2.0, 3.2}, palette,
                [&](double y) {
                  const double t = Clamp01((y - top) / (bottom - top));
                  // Hot at the top, deep red at the foot, with a bright band just above the middle.
                  const double band = 0.25 * std::exp(-std::pow((t - 0.42) / 0.06, 2));
                  return kWordmarkFace.colours->At(0.95 - 0.8 * t + band);
                });
}
