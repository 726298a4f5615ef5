#include "platform/win/wayland/pixel_size.h"

namespace {

int Scaled120(int logical, int scale120) {
  // Both are positive, so half away from zero is half up.
  const long long product = static_cast<long long>(logical) * scale120;
  return static_cast<int>((product + 60) / 120);
}

}  // namespace

PixelSize SurfacePixelSize(int logicalWidth, int logicalHeight, int wholeScale, int scale120) {
  if (scale120 > 0) return {Scaled120(logicalWidth, scale120), Scaled120(logicalHeight, scale120)};
  const int scale = wholeScale > 1 ? wholeScale : 1;
  return {logicalWidth * scale, logicalHeight * scale};
}
