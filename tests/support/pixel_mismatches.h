// Where a picture differs from what a test expects, as text for the failure message: "(x,y) " for
// each pixel that differs, cut off after about 300 characters; empty when every pixel is right.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/win/wintypes.h"

inline std::string PixelMismatches(int width, int height, const std::function<DWORD(int x, int y)>& actual,
                                   const std::function<DWORD(int x, int y)>& expected) {
  std::string wrong;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (actual(x, y) != expected(x, y) && wrong.size() < 300)
        wrong += "(" + std::to_string(x) + "," + std::to_string(y) + ") ";
  return wrong;
}

// The same for pixels given row after row.
inline std::string PixelMismatches(const std::vector<DWORD>& pixels, int width, int height,
                                   const std::function<DWORD(int x, int y)>& expected) {
  return PixelMismatches(
      width, height, [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }, expected);
}
