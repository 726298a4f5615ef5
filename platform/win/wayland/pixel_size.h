// How many pixels a surface's buffers have for its logical size: with a fractional scale (in
// 120ths, as the compositor gives it) the logical size times the scale, rounded half away from
// zero, shown through a viewport at the logical size; else the logical size times the output's
// whole scale, told to the compositor as the buffer scale.
#pragma once

struct PixelSize {
  int width;
  int height;
  bool operator==(const PixelSize&) const = default;
};

// scale120 0: no fractional scale known. A whole scale below 1 counts as 1.
PixelSize SurfacePixelSize(int logicalWidth, int logicalHeight, int wholeScale, int scale120);
