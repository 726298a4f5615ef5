/*
 * Turns a coverage mask into signed distances by running a squared-distance transform twice, once
 * to the nearest inside pixel and once to the nearest outside one. Each transform runs down the
 * columns and then along the rows, which take the columns' squares as their starting heights. At
 * samples the finished field between pixel centres.
 */
#include "assets/distance.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Finite, because infinity minus infinity in meet would give NaN.
constexpr float kFar = 1e12f;

// The squared-distance transform of one line (lower envelope of parabolas).
void Transform1D(const std::vector<float>& f, std::vector<float>& d, std::vector<int>& v, std::vector<float>& z) {
  const int n = static_cast<int>(f.size());
  int k = 0;
  v[0] = 0;
  z[0] = -std::numeric_limits<float>::infinity();
  z[1] = std::numeric_limits<float>::infinity();
  // Where the parabolas rooted at q and p cross: with p = 0, q = 4 and both heights 0, 16 / 8 = 2.
  auto meet = [&](int q, int p) {
    return ((f[q] + float(q) * q) - (f[p] + float(p) * p)) / (2.0f * q - 2.0f * p);
  };
  for (int q = 1; q < n; ++q) {
    // Parabolas that q's undercuts from the start of their stretch are dropped; z[0] at minus
    // infinity keeps k from falling below 0.
    float s = meet(q, v[k]);
    while (s <= z[k]) s = meet(q, v[--k]);
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = std::numeric_limits<float>::infinity();
  }
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < q) ++k;
    d[q] = (q - v[k]) * float(q - v[k]) + f[v[k]];
  }
}

// Squared distance from every pixel to the nearest pixel where `seed` is true.
std::vector<float> SquaredDistances(const std::vector<bool>& seed, int width, int height) {
  std::vector<float> grid(seed.size());
  for (std::size_t i = 0; i < seed.size(); ++i) grid[i] = seed[i] ? 0 : kFar;
  const int longest = std::max(width, height);
  // Shared by both passes, so sized for the longer side; z needs one more entry for the closing
  // infinity.
  std::vector<float> f(longest), d(longest), z(longest + 1);
  std::vector<int> v(longest);
  for (int x = 0; x < width; ++x) {
    f.resize(height);
    d.resize(height);
    for (int y = 0; y < height; ++y) f[y] = grid[y * width + x];
    Transform1D(f, d, v, z);
    for (int y = 0; y < height; ++y) grid[y * width + x] = d[y];
  }
  f.resize(width);
  d.resize(width);
  for (int y = 0; y < height; ++y) {
    std::copy(grid.begin() + y * width, grid.begin() + (y + 1) * width, f.begin());
    Transform1D(f, d, v, z);
    std::copy(d.begin(), d.end(), grid.begin() + y * width);
  }
  return grid;
}

}  // namespace

DistanceField MakeDistanceField(const std::vector<float>& coverage, int width, int height) {
  std::vector<bool> inside(coverage.size()), outside(coverage.size());
  for (std::size_t i = 0; i < coverage.size(); ++i) {
    inside[i] = coverage[i] >= 0.5f;
    outside[i] = !inside[i];
  }
  const std::vector<float> toInside = SquaredDistances(inside, width, height);
  const std::vector<float> toOutside = SquaredDistances(outside, width, height);
  DistanceField field{width, height, std::vector<float>(coverage.size())};
  for (std::size_t i = 0; i < coverage.size(); ++i) {
    // Half a pixel puts the edge between the pixels; the coverage refines it within the pixel.
    const float d = inside[i] ? 0.5f - std::sqrt(toOutside[i]) : std::sqrt(toInside[i]) - 0.5f;
    // A full pixel beside an empty one gets -0.5 - 0.25 = -0.75 and the empty one 0.75, so zero
    // falls midway.
    field.distance[i] = d + (0.5f - coverage[i]) * 0.5f;
  }
  return field;
}

double DistanceField::At(double x, double y) const {
  // Values belong to pixel centres: x = 2.5 gives fx = 2 and reads column 2 alone.
  const double fx = x - 0.5, fy = y - 0.5;
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  auto get = [&](int px, int py) -> double {
    // Points less than half a pixel from the border blend this in too.
    if (px < 0 || py < 0 || px >= width || py >= height) return 1e6;
    return distance[py * width + px];
  };
  const double tx = fx - x0, ty = fy - y0;
  const double top = get(x0, y0) * (1 - tx) + get(x0 + 1, y0) * tx;
  const double bottom = get(x0, y0 + 1) * (1 - tx) + get(x0 + 1, y0 + 1) * tx;
  return top * (1 - ty) + bottom * ty;
}
