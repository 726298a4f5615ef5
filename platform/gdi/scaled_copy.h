// The nearest-pixel scaling that every transfer of the drawing layer shares. Only the drawing
// layer's own sources include this.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/gdi/device_context.h"

namespace gdi {

// A rectangle given by a corner and signed extents, as the transfers take them: a negative
// extent means the rectangle [x + extent, x), mirrored.
struct Span {
  int start;  // the lowest coordinate inside
  int length;
  bool reversed;
};
inline Span SpanOf(int at, int extent) {
  return extent >= 0 ? Span{at, extent, false} : Span{at + extent, -extent, true};
}

// Fills the destination rectangle of the target from source pixels. `sample(column, row, shown)`
// answers whether source column `column` (0 .. source width - 1 from the left) of source row `row`
// (0 .. source height - 1 from the top of what is shown) exists, and its colour. The source is
// mirrored along an axis when exactly one of the two spans on it is reversed.
template <typename Sample>
void ScaledCopy(DrawTarget& target, Span destX, Span destY, Span sourceX, Span sourceY, Sample sample) {
  if (destX.length == 0 || destY.length == 0 || sourceX.length == 0 || sourceY.length == 0) return;
  const bool mirrorX = destX.reversed != sourceX.reversed;
  const bool mirrorY = destY.reversed != sourceY.reversed;
  // Every row takes the same source columns: the ones for the destination columns on the target.
  const int firstX = std::max(destX.start, 0);
  const int endX =
      static_cast<int>(std::min<long long>(static_cast<long long>(destX.start) + destX.length, target.Width()));
  if (firstX >= endX) return;
  std::vector<int> columns(static_cast<size_t>(endX - firstX));
  for (int x = firstX; x < endX; ++x) {
    const int i = x - destX.start;
    const int column = static_cast<int>(static_cast<long long>(i) * sourceX.length / destX.length);
    columns[static_cast<size_t>(x - firstX)] = mirrorX ? sourceX.length - 1 - column : column;
  }
  for (int j = 0; j < destY.length; ++j) {
    const int y = destY.start + j;
    if (y < 0 || y >= target.Height()) continue;
    int row = static_cast<int>(static_cast<long long>(j) * sourceY.length / destY.length);
    if (mirrorY) row = sourceY.length - 1 - row;
    for (int x = firstX; x < endX; ++x) {
      Shown shown{};
      if (sample(columns[static_cast<size_t>(x - firstX)], row, shown))
        target.Put(x, y, shown.colour, shown.systemIndex);
    }
  }
}

}  // namespace gdi
