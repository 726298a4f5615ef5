/*
 * Hashes wrapped lattice coordinates so that the right and bottom edges of a tile draw the same
 * random values as the left and top. One path blends four corner gradients into smooth noise,
 * which the layered sum calls at doubling frequencies; the other measures distances to jittered
 * cell points. Periods and cell counts must be at least 1.
 */
#include "assets/noise.h"

#include <cmath>
#include <limits>

#include "assets/random.h"

namespace {

// The remainder takes the sign of i, so the period is added before the second one: -1 with period
// 8 gives 7.
int Wrap(int i, int period) { return ((i % period) + period) % period; }

double Fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

double Corner(int ix, int iy, int period, std::uint32_t seed, double dx, double dy) {
  const std::uint32_t h = HashPoint(Wrap(ix, period), Wrap(iy, period), seed);
  const double angle = (h & 0xFFFF) * (2 * 3.14159265358979323846 / 65536.0);
  return std::cos(angle) * dx + std::sin(angle) * dy;
}

}  // namespace

double PeriodicNoise(double x, double y, int period, std::uint32_t seed) {
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  const double fx = x - ix, fy = y - iy;
  const double n00 = Corner(ix, iy, period, seed, fx, fy);
  const double n10 = Corner(ix + 1, iy, period, seed, fx - 1, fy);
  const double n01 = Corner(ix, iy + 1, period, seed, fx, fy - 1);
  const double n11 = Corner(ix + 1, iy + 1, period, seed, fx - 1, fy - 1);
  const double u = Fade(fx), v = Fade(fy);
  const double top = n00 + (n10 - n00) * u, bottom = n01 + (n11 - n01) * u;
  return (top + (bottom - top) * v) * 1.41;
}

double PeriodicFbm(double x, double y, int basePeriod, int octaves, std::uint32_t seed) {
  double sum = 0, amplitude = 1, norm = 0;
  int period = basePeriod;
  for (int o = 0; o < octaves; ++o) {
    // Coordinates and period double together, so each layer still repeats every 1.0; the seed
    // offset keeps the layers from sharing gradients.
    sum += amplitude * PeriodicNoise(x * period, y * period, period, seed + o * 101);
    norm += amplitude;
    amplitude *= 0.5;
    period *= 2;
  }
  return sum / norm;
}

CellDistances PeriodicCells(double x, double y, int cells, std::uint32_t seed) {
  const double gx = x * cells, gy = y * cells;
  const int cx = static_cast<int>(std::floor(gx)), cy = static_cast<int>(std::floor(gy));
  double best = std::numeric_limits<double>::max(), second = best;
  for (int oy = -2; oy <= 2; ++oy) {
    for (int ox = -2; ox <= 2; ++ox) {
      const int nx = cx + ox, ny = cy + oy;
      const std::uint32_t h = HashPoint(Wrap(nx, cells), Wrap(ny, cells), seed);
      // The unwrapped nx places the point, so distances stay continuous across the seam. Jitter of
      // 0.15 to 0.85 leaves points three cells away at least 2.15 cells off, beyond the second
      // nearest, so two rings suffice.
      const double px = nx + 0.15 + 0.7 * ((h & 0xFFFF) / 65535.0);
      const double py = ny + 0.15 + 0.7 * ((h >> 16) / 65535.0);
      const double d = std::hypot(px - gx, py - gy) / cells;
      if (d < best) {
        second = best;
        best = d;
      } else if (d < second) {
        second = d;
      }
    }
  }
  return {best, second};
}
