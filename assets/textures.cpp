#include "assets/textures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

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

// How far (u, v) lies from the nearest zero line of `field`, in tile units: the value over the
// slope, so that a line keeps one width wherever the field is steep or flat.
template <typename Field>
double DistanceToZeroLine(Field&& field, double u, double v) {
  constexpr double kStep = 1.0 / 512;
  const double f = field(u, v);
  const double gu = (field(u + kStep, v) - field(u - kStep, v)) / (2 * kStep);
  const double gv = (field(u, v + kStep) - field(u, v - kStep)) / (2 * kStep);
  return std::abs(f) / std::max(std::hypot(gu, gv), 1e-6);
}

double Marble(double u, double v) {
  // Veins follow the zero lines of a gently warped noise, so they wind in every direction alike
  // and run on across the tile: broad ones, and finer ones that branch off them and fade.
  auto warp = [](double u, double v) { return std::pair{0.1 * PeriodicFbm(u, v, 3, 3, 11), 0.1 * PeriodicFbm(u, v, 3, 3, 13)}; };
  const auto [wu, wv] = warp(u, v);
  const double main = DistanceToZeroLine([](double x, double y) { return PeriodicFbm(x, y, 3, 3, 17); }, u + wu + 0.31, v + wv + 0.17);
  const double branch = DistanceToZeroLine([](double x, double y) { return PeriodicFbm(x, y, 5, 2, 21); }, u - wv, v + wu);
  const double veins =
      std::max(1 - SmoothStep(0.004, 0.018, main), 0.6 * (1 - SmoothStep(0.002, 0.01, branch)) * (1 - SmoothStep(0.04, 0.16, main)));
  // A haze of lighter stone beside each broad vein, and soft clouds in the deep ground.
  const double haze = 1 - SmoothStep(0.0, 0.07, main);
  const double clouds = PeriodicFbm(u + wu, v - wv, 4, 4, 19);
  return Clamp01(0.2 + 0.07 * clouds + 0.12 * haze + 0.68 * veins);
}

double Lava(double u, double v) {
  const double wobble = 0.025 * PeriodicFbm(u, v, 4, 3, 23);
  // Half a cell of offset keeps the lattice's borders off the tile's edges, where they would
  // repeat as straight lines.
  constexpr int kCells = 5;
  const double half = 0.5 / kCells;
  const CellDistances c = PeriodicCells(u + wobble + half, v - wobble + half, kCells, 29);
  const double gap = c.second - c.nearest;  // about twice the distance to the nearest border
  // The cracks are three to four texels wide, so they stay solid lines when the plane is zoomed
  // right out; their glow reaches well into the plates, which cool towards their middles.
  const double crack = 1 - SmoothStep(0.03, 0.06, gap);
  const double glow = std::pow(1 - SmoothStep(0.03, 0.2, gap), 2);
  const double crust = 0.14 + 0.08 * PeriodicFbm(u, v, 8, 3, 31) + 0.2 * glow;
  return Clamp01(Mix(crust, 0.7 + 0.3 * (1 - SmoothStep(0.0, 0.04, gap)), crack));
}

double Plasma(double u, double v) {
  // Smooth bands from a sum of sines, each a whole number of waves across the tile (so it tiles)
  // and in four directions spread round the circle (so no grain), folded through one more sine so
  // that the colour runs up and down the whole ramp along them. The waves are chosen so that no
  // sum or difference of up to three of them, which is what the fold and the colours make of
  // them, spans the tile once.
  constexpr double kWaves[][3] = {{2, 1, 0.0}, {1, 3, 0.35}, {-1, 2, 0.6}, {-3, 1, 0.2}};
  // A gentle warp keeps the bands from lining up like a wallpaper's.
  const double wu = 0.035 * PeriodicFbm(u, v, 3, 2, 41), wv = 0.035 * PeriodicFbm(u, v, 3, 2, 43);
  double sum = 0;
  for (const auto& w : kWaves) sum += std::sin(kTau * (w[0] * (u + wu) + w[1] * (v + wv) + w[2]));
  return 0.5 + 0.5 * std::sin(kPi * 1.8 * sum / 4);
}

const Recipe& RecipeFor(int which) {
  static const Recipe kRecipes[kTextureCount] = {
      {Marble,
       Gradient{{0.0, Rgb255(8, 18, 60)},
                {0.3, Rgb255(22, 50, 120)},
                {0.5, Rgb255(60, 104, 170)},
                {0.75, Rgb255(170, 200, 230)},
                {1.0, Rgb255(246, 250, 255)}},
       0.05},
      {Lava,
       Gradient{{0.0, Rgb255(18, 12, 14)},
                {0.2, Rgb255(52, 34, 34)},
                {0.40, Rgb255(128, 36, 14)},
                {0.62, Rgb255(220, 70, 10)},
                {0.80, Rgb255(252, 150, 28)},
                {1.0, Rgb255(255, 236, 150)}},
       0.22},
      {Plasma,
       Gradient{{0.0, Rgb255(60, 16, 110)},
                {0.2, Rgb255(40, 60, 200)},
                {0.4, Rgb255(20, 160, 180)},
                {0.6, Rgb255(80, 180, 70)},
                {0.8, Rgb255(200, 140, 30)},
                {1.0, Rgb255(220, 60, 80)}},
       0.0},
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
