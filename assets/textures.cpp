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

// Every pattern is built from features several times smaller than the tile and with no
// preferred direction: a zoomed-out plane then shows an even surface instead of a grid of tiles
// or bands that a single large feature or a slanted grain would make.

double Marble(double u, double v) {
  // Veins follow the zero lines of a warped noise, so they wind in every direction alike.
  const double wu = 0.22 * PeriodicFbm(u, v, 3, 4, 11), wv = 0.22 * PeriodicFbm(u, v, 3, 4, 13);
  const double vein = std::abs(PeriodicFbm(u + wu, v + wv, 4, 4, 17));
  const double clouds = PeriodicFbm(u - wv, v + wu, 6, 3, 19);
  const double fine = PeriodicFbm(u, v, 16, 2, 23);
  return Clamp01(0.45 + 0.1 * clouds + 0.04 * fine + 0.3 * std::pow(1 - SmoothStep(0.0, 0.12, vein), 2) -
                 0.08 * SmoothStep(0.12, 0.25, vein) * (1 - SmoothStep(0.25, 0.45, vein)));
}

double Lava(double u, double v) {
  const double wobble = 0.03 * PeriodicFbm(u, v, 4, 3, 23);
  // Half a cell of offset keeps the lattice's borders off the tile's edges, where they would
  // repeat as straight lines.
  const double half = 0.5 / 6;
  const CellDistances c = PeriodicCells(u + wobble + half, v - wobble + half, 6, 29);
  const double gap = c.second - c.nearest;  // about twice the distance to the nearest border
  // The cracks are a good two texels wide, so they stay solid lines at any zoom; the crust beside
  // them is warmed by their glow.
  const double crack = 1 - SmoothStep(0.012, 0.032, gap);
  const double warmth = 1 - SmoothStep(0.04, 0.12, gap);
  const double crust = 0.19 + 0.1 * PeriodicFbm(u, v, 8, 3, 31) + 0.07 * warmth;
  return Clamp01(Mix(crust, 0.62 + 0.38 * crack, SmoothStep(0.2, 0.6, crack)));
}

double Plasma(double u, double v) {
  const double wu = 0.1 * PeriodicFbm(u, v, 3, 3, 41), wv = 0.1 * PeriodicFbm(u, v, 3, 3, 43);
  // Bands along the contour lines of a smooth noise, folded so that each glows on both sides of
  // its ridge.
  const double s = 2.2 * PeriodicFbm(u + wu, v + wv, 3, 3, 45);
  return Clamp01(0.5 + 0.5 * std::sin(kTau * s));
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
       Gradient{{0.0, Rgb255(16, 12, 14)},
                {0.22, Rgb255(54, 42, 42)},
                {0.40, Rgb255(96, 50, 34)},
                {0.62, Rgb255(205, 62, 10)},
                {0.80, Rgb255(250, 140, 26)},
                {1.0, Rgb255(255, 228, 140)}},
       0.28},
      {Plasma,
       Gradient{{0.0, Rgb255(50, 20, 84)},
                {0.35, Rgb255(88, 34, 128)},
                {0.62, Rgb255(140, 58, 156)},
                {0.82, Rgb255(66, 134, 156)},
                {1.0, Rgb255(120, 186, 184)}},
       0.16},
  };
  return kRecipes[which];
}

// Takes out of a tile's height field the waves that span the whole tile once (one cycle across,
// down or diagonally). Whatever they hold, a light patch or a dark one, appears once per tile and
// so marks the repeat as a grid when the plane is zoomed out.
void RemoveTileScaleWaves(std::vector<double>& height, int n) {
  for (int ky = -1; ky <= 1; ++ky) {
    for (int kx = 0; kx <= 1; ++kx) {
      if (kx == 0 && ky <= 0) continue;  // the mean stays; (-k) is the conjugate of (k)
      double re = 0, im = 0;
      for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
          const double phase = kTau * (kx * x + ky * y) / n;
          re += height[y * n + x] * std::cos(phase);
          im += height[y * n + x] * std::sin(phase);
        }
      }
      re *= 2.0 / (n * n);
      im *= 2.0 / (n * n);
      for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
          const double phase = kTau * (kx * x + ky * y) / n;
          height[y * n + x] -= re * std::cos(phase) + im * std::sin(phase);
        }
      }
    }
  }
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
  RemoveTileScaleWaves(height, n);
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
