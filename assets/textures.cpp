#include "assets/textures.h"

#include <cmath>
#include <functional>

#include "assets/lighting.h"
#include "assets/noise.h"
#include "assets/palette.h"
#include "assets/shapes.h"

namespace {

constexpr double kTau = 2 * kPi;

// Each texture is a height field over the unit square (repeating every 1.0), 0..1, and a
// gradient that colours it. Colour index = height, lit by the common light as a relief.
struct Recipe {
  std::function<double(double, double)> height;
  Gradient colours;
  double relief;  // how strongly the light modulates the height's colour
};

double Marble(double u, double v) {
  const double warp = PeriodicFbm(u, v, 4, 5, 11);
  // Broad clouded bands, thin bright veins winding through them and a dark thread beside each.
  const double bands = 0.5 + 0.5 * std::sin(kTau * (u + 2 * v) + 3 * warp);
  const double veins = std::sin(kTau * (2 * u + v) + 6 * warp);
  const double fine = PeriodicFbm(u, v, 8, 3, 17);
  return Clamp01(0.3 + 0.3 * bands + 0.08 * fine + 0.45 * std::pow(1 - std::abs(veins), 4) -
                 0.2 * std::pow(1 - std::abs(veins + 0.45), 4));
}

double Lava(double u, double v) {
  const double wobble = 0.035 * PeriodicFbm(u, v, 4, 3, 23);
  // Cracks run along the cells' borders more often than not; half a cell of offset keeps the
  // lattice's borders off the tile's edges, where they would repeat as straight lines.
  const double half = 0.5 / 6;
  const CellDistances c = PeriodicCells(u + wobble + half, v - wobble + half, 6, 29);
  const double crack = 1 - SmoothStep(0.0, 0.022, c.second - c.nearest);
  const double crust = 0.16 + 0.2 * SmoothStep(0.0, 0.12, c.second - c.nearest) + 0.1 * PeriodicFbm(u, v, 8, 3, 31);
  const double glow = 0.55 + 0.45 * crack;
  return Clamp01(crack > 0.02 ? Mix(crust, glow, SmoothStep(0.0, 0.5, crack)) : crust);
}

double Plasma(double u, double v) {
  const double w = 0.9 * PeriodicFbm(u, v, 2, 4, 41);
  const double s = std::sin(kTau * (2 * u) + w * 2) + std::sin(kTau * (3 * v) - w * 3) +
                   std::sin(kTau * (u + v) + w) + std::sin(kTau * (2 * u - v) + 2 * w);
  // Folded, so that the bands glow on both sides of each ridge.
  return Clamp01(0.5 + 0.5 * std::sin(s * 1.4));
}

const Recipe& RecipeFor(int which) {
  static const Recipe kRecipes[kTextureCount] = {
      {Marble,
       Gradient{{0.0, Rgb255(4, 8, 34)},
                {0.35, Rgb255(16, 44, 110)},
                {0.65, Rgb255(46, 118, 190)},
                {0.85, Rgb255(150, 210, 240)},
                {1.0, Rgb255(240, 250, 255)}},
       0.20},
      {Lava,
       Gradient{{0.0, Rgb255(10, 4, 4)},
                {0.30, Rgb255(58, 24, 16)},
                {0.45, Rgb255(96, 40, 20)},
                {0.60, Rgb255(190, 40, 8)},
                {0.80, Rgb255(255, 140, 20)},
                {1.0, Rgb255(255, 240, 150)}},
       0.28},
      {Plasma,
       Gradient{{0.0, Rgb255(14, 2, 34)},
                {0.3, Rgb255(80, 16, 120)},
                {0.55, Rgb255(190, 50, 170)},
                {0.75, Rgb255(40, 170, 180)},
                {1.0, Rgb255(200, 255, 230)}},
       0.16},
  };
  return kRecipes[which];
}

}  // namespace

Texture MakeTexture(int which) {
  const Recipe& recipe = RecipeFor(which);
  constexpr int n = kTextureSize, samples = 4;
  // The height, averaged over each texel so that the pattern does not shimmer when zoomed out.
  std::vector<double> height(n * n);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      double sum = 0;
      for (int sy = 0; sy < samples; ++sy) {
        for (int sx = 0; sx < samples; ++sx) {
          sum += recipe.height((x + (sx + 0.5) / samples) / n, (y + (sy + 0.5) / samples) / n);
        }
      }
      height[y * n + x] = sum / (samples * samples);
    }
  }
  Texture t;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      auto h = [&](int dx, int dy) { return height[((y + dy + n) % n) * n + (x + dx + n) % n]; };
      const Vec3 normal = Vec3{(h(-1, 0) - h(1, 0)) * 6, (h(0, -1) - h(0, 1)) * 6, 1}.Normalised();
      const double lit = MetalBrightness(normal, 8) - MetalBrightness({0, 0, 1}, 8);
      const double level = Clamp01(h(0, 0) + recipe.relief * lit);
      t.image.At(x, y) = static_cast<std::uint8_t>(kTextureFirst + std::lround(level * 63));
    }
  }
  for (int i = 0; i < 64; ++i) t.colours[i] = recipe.colours.At(i / 63.0);
  return t;
}
