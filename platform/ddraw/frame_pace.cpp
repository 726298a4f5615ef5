#include "platform/ddraw/frame_pace.h"

#include <cstdlib>

namespace {

constexpr int kClassicFramesPerSecond = 35;

FramePace g_pace = FramePace::kClassic;

// |rate / n - target| * n, kept whole so that ties compare exactly.
long long Distance(int rate, int n) { return std::llabs(static_cast<long long>(rate) - 1LL * kClassicFramesPerSecond * n); }

}  // namespace

int RefreshesPerFrame(int refreshRate, FramePace pace) {
  if (pace == FramePace::kSmooth) return 1;
  const int rate = refreshRate > 0 ? refreshRate : kAssumedRefreshRate;
  // rate / n falls as n grows: the nearest is the largest count whose rate is at or above the
  // target, or the one after it.
  const int above = rate / kClassicFramesPerSecond > 1 ? rate / kClassicFramesPerSecond : 1;
  const int below = above + 1;
  // Distance / count compared across, without division; on a tie the lower rate.
  return Distance(rate, below) * above <= Distance(rate, above) * below ? below : above;
}

void SetFramePace(FramePace pace) { g_pace = pace; }

FramePace CurrentFramePace() { return g_pace; }
