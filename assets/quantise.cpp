#include "assets/quantise.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A 4x4 ordered dither, a fraction of one ramp step, to break up banding in smooth shading.
constexpr double kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Perceptual weighting: green counts most, blue least.
double Distance(Colour a, Rgb b) {
  const double dr = a.r * 255 - b.r, dg = a.g * 255 - b.g, db = a.b * 255 - b.b;
  return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

// Fills transparent pockets of up to `maxArea` pixels that do not reach the border with the
// colour of a neighbour above or to the left.
void FillPinholes(IndexedImage& img, std::size_t maxArea) {
  std::vector<int> region(img.pixels.size(), -1);
  std::vector<int> stack, members;
  int next = 0;
  for (int start = 0; start < static_cast<int>(img.pixels.size()); ++start) {
    if (img.pixels[start] != 0 || region[start] >= 0) continue;
    bool touchesBorder = false;
    members.clear();
    stack.assign(1, start);
    region[start] = next;
    while (!stack.empty()) {
      const int i = stack.back();
      stack.pop_back();
      members.push_back(i);
      const int x = i % img.width, y = i / img.width;
      if (x == 0 || y == 0 || x == img.width - 1 || y == img.height - 1) touchesBorder = true;
      const int neighbours[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
      for (auto [nx, ny] : neighbours) {
        if (nx < 0 || ny < 0 || nx >= img.width || ny >= img.height) continue;
        const int j = ny * img.width + nx;
        if (img.pixels[j] == 0 && region[j] < 0) {
          region[j] = next;
          stack.push_back(j);
        }
      }
    }
    ++next;
    if (touchesBorder || members.size() > maxArea) continue;
    std::sort(members.begin(), members.end());
    for (int i : members) {
      const int x = i % img.width;
      // In scanning order, the pixel above (or to the left) is either the shape or already filled.
      std::uint8_t fill = 0;
      for (int j : {i - img.width, i - 1, i + 1, i + img.width}) {
        if (j < 0 || j >= static_cast<int>(img.pixels.size())) continue;
        if ((j == i - 1 && x == 0) || (j == i + 1 && x == img.width - 1)) continue;
        if (img.pixels[j] != 0) {
          fill = img.pixels[j];
          break;
        }
      }
      img.pixels[i] = fill;
    }
  }
}

}  // namespace

IndexedImage Quantise(const PaintImage& paint, const Palette& palette, std::initializer_list<Ramp> ramps,
                      double opaqueFrom, SoftEdges edges) {
  const bool stippled = edges == SoftEdges::kStippled;
  IndexedImage out(paint.width, paint.height);
  for (int y = 0; y < paint.height; ++y) {
    for (int x = 0; x < paint.width; ++x) {
      const Paint& p = paint.pixels[static_cast<std::size_t>(y) * paint.width + x];
      const double threshold = (kBayer[y & 3][x & 3] + 0.5) / 16.0;
      if (stippled ? p.a < threshold : p.a < opaqueFrom) continue;
      // The paint is premultiplied: darkened, a partly covered edge pixel darkens towards black,
      // which is how an 8-bit sprite with one transparent colour is anti-aliased; stippled, it
      // keeps its own colour.
      const Colour own = stippled ? p.c * (1 / p.a) : p.c;
      const double nudge = (kBayer[y & 3][x & 3] / 16.0 - 0.47) * (1.0 / 40);
      const Colour c{own.r + nudge, own.g + nudge, own.b + nudge};
      double best = std::numeric_limits<double>::max();
      int bestIndex = ramps.begin()->first;
      for (const Ramp& ramp : ramps) {
        for (int i = ramp.first; i <= ramp.Last(); ++i) {
          const double d = Distance(c, palette[i]);
          if (d < best) {
            best = d;
            bestIndex = i;
          }
        }
      }
      out.At(x, y) = static_cast<std::uint8_t>(bestIndex);
    }
  }
  if (!stippled) FillPinholes(out, 6);
  return out;
}
