#include "assets/lettering.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "assets/lighting.h"
#include "assets/palette.h"
#include "assets/quantise.h"
#include "assets/shapes.h"
#include "assets/typesetting.h"

namespace {

constexpr int kScale = 4;  // the distance field is set four times finer than the picture

// The lettering is read over three very different textures and over their fades to white and to
// black, so each letter is ringed twice: a light line next to the face and a dark one outside
// it. Whatever lies behind, one of the two stands out from it.
struct LetterLook {
  const Ramp& face;
  const Ramp& edge;
  Colour light, dark;  // the two rings
  double lightWidth, darkWidth;
  double bevel;  // width of the bevel inside the letters, in picture pixels
  double shine;  // strength of the light's highlight on the bevel, 0 none
};

// The top and bottom of the letters' ink, in picture rows.
std::pair<double, double> InkRows(const DistanceField& field) {
  double top = field.height, bottom = 0;
  for (int y = 0; y < field.height; ++y) {
    for (int x = 0; x < field.width; ++x) {
      if (field.distance[y * field.width + x] < 0) {
        top = std::min(top, double(y));
        bottom = std::max(bottom, double(y));
      }
    }
  }
  return {top / kScale, bottom / kScale};
}

// The lettering's paint: the text set to fill the picture but for a margin that holds the rings,
// a face coloured by height in the letters (`faceColour` of 0 at their top to 1 at their foot), a
// bevel lit by the common light, and the two rings.
template <typename FaceColour>
IndexedImage Letter(const std::string& text, const TextStyle& style, int width, int height, const LetterLook& look,
                    const Palette& palette, FaceColour&& faceColour) {
  const DistanceField field = SetText(text, style, width, height, 5, kScale);
  const auto [top, bottom] = InkRows(field);
  const double outer = look.lightWidth + look.darkWidth;
  const PaintImage paint = Render(width, height, 3, [&](double x, double y) {
    const double fx = x * kScale, fy = y * kScale;
    const double d = field.At(fx, fy) / kScale;
    if (d > outer + 1) return Paint{};
    // Which ring a pixel belongs to is decided once for the whole pixel, at its centre: blended
    // where the rings meet, the light ring would come out as a dotted line of in-between colours.
    const double centre = field.At((std::floor(x) + 0.5) * kScale, (std::floor(y) + 0.5) * kScale) / kScale;
    Paint out = Solid(centre < look.lightWidth ? look.light : look.dark, Coverage(d - outer));
    if (d < 0.5) {
      const double gx = (field.At(fx + 1, fy) - field.At(fx - 1, fy)) / 2;
      const double gy = (field.At(fx, fy + 1) - field.At(fx, fy - 1)) / 2;
      const double g = std::max(std::hypot(gx, gy), 1e-6);
      // Inside: the bevel slopes down towards the edge; its slope faces outwards.
      const double depth = -d / look.bevel;
      const double slope = depth < 1 ? 0.95 * (1 - depth * depth) : 0;
      const Vec3 normal = Vec3{gx / g * slope, gy / g * slope, 1}.Normalised();
      const double light = MetalBrightness(normal, 12) / MetalBrightness({0, 0, 1}, 12);
      // The highlight: where the bevel turns to the light, it catches a white glint.
      const Vec3 towardLight = Vec3{-0.45, -0.62, 0.64}.Normalised();
      const double glint = look.shine * std::pow(std::max(0.0, normal.Dot(towardLight) - 0.64) / 0.36, 2);
      const Colour c = faceColour(Clamp01((y - top) / (bottom - top))) * std::clamp(light, 0.3, 1.4);
      out = Over(Solid(MixColour(c, Rgb255(255, 255, 255), Clamp01(glint)), Coverage(d)), out);
    }
    return out;
  });
  return Quantise(paint, palette, {look.face, look.edge});
}

}  // namespace

IndexedImage MakeTitle(const Palette& palette) {
  const LetterLook look{kTitleChrome, kTitleEdge, Rgb255(236, 242, 255), Rgb255(4, 6, 26), 1.5, 2.0, 2.8, 0.5};
  // Narrowed, so that the long line is set as tall as the picture allows, yet spaced so that the
  // rings of neighbouring letters do not run together. Chrome: sky above the horizon line in the
  // middle of the letters, earth below.
  return Letter("The Flarnex Screen Saver", {BoldSerifFont(), 0, 0.62, 0.035}, kTitleWidth, kTitleHeight, look, palette,
                [](double t) { return kTitleChrome.colours->At(0.18 + 0.82 * t); });
}

IndexedImage MakeWordmark(const Palette& palette) {
  const LetterLook look{kWordmarkFace, kWordmarkEdge, Rgb255(255, 246, 200), Rgb255(30, 6, 4), 1.6, 2.0, 3.2, 0.9};
  // Hot at the top, deep red at the foot, with a bright band just above the middle.
  return Letter("FLARNEX", {BoldSansFont(), 0.24, 1.18, 0.06}, kWordmarkWidth, kWordmarkHeight, look, palette,
                [](double t) {
                  const double band = 0.25 * std::exp(-std::pow((t - 0.42) / 0.06, 2));
                  return kWordmarkFace.colours->At(0.95 - 0.8 * t + band);
                });
}
