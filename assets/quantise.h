// Turns a painted picture into palette indices: transparent where the paint barely covers,
// elsewhere the nearest colour among the ramps the picture may use. A sprite has one transparent
// colour and no partial cover, so soft edges are made one of two ways:
//   darkened: an edge pixel is opaque from `opaqueFrom` coverage on and darkens towards black
//     with its coverage; pinholes (tiny transparent pockets enclosed by the shape) are filled, so
//     a shape never shows the background through it. For glows, metal and lettering.
//   stippled: pixels are left out in an ordered dither as the cover falls, and those kept keep
//     their full colour, so thin smoke and fading edges let the background through evenly.
#pragma once

#include <initializer_list>
#include <vector>

#include "assets/colour.h"
#include "assets/image.h"
#include "assets/palette.h"

struct PaintImage {
  int width = 0, height = 0;
  std::vector<Paint> pixels;  // top row first

  PaintImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h) {}
  Paint& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Paints every pixel as the mean of samples x samples calls of `paint` at pixel-space points.
template <typename F>
PaintImage Render(int width, int height, int samples, F&& paint) {
  PaintImage img(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      Paint sum;
      for (int sy = 0; sy < samples; ++sy) {
        for (int sx = 0; sx < samples; ++sx) {
          const Paint p = paint(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples);
          sum.c = sum.c + p.c;
          sum.a += p.a;
        }
      }
      const double n = samples * samples;
      img.At(x, y) = {sum.c * (1 / n), sum.a / n};
    }
  }
  return img;
}

enum class SoftEdges { kDarkened, kStippled };

IndexedImage Quantise(const PaintImage& paint, const Palette& palette, std::initializer_list<Ramp> ramps,
                      double opaqueFrom = 0.4, SoftEdges edges = SoftEdges::kDarkened);
