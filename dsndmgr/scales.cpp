#include "dsndmgr/scales.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr int kPercentSteps = 101;
LONG g_volumeTable[kPercentSteps];

}  // namespace

int PercentToHundredthsDb(int percent) {
  if (percent == 100) return 0;
  if (percent == 0) return -10000;
  // -1000 * log2(100 / p), written the way the table was first worked out so that every entry
  // truncates to the same integer.
  const double ratio = 100.0 / percent;
  return static_cast<int>(-100.0 * std::log(std::pow(ratio, 10.0)) / std::log(2.0));
}

int HundredthsDbToPercent(int hundredthsDb) {
  if (hundredthsDb == 0) return 100;
  const int wholeDb = -hundredthsDb / 100;
  return static_cast<int>(100.0 * std::pow(2.0, -wholeDb / 10.0));
}

void FillVolumeTable() {
  for (int p = 0; p < kPercentSteps; ++p) g_volumeTable[p] = PercentToHundredthsDb(p);
}

LONG VolumeTableLevel(int volumePercent) {
  // A percentage past either end would read outside the table; the ends are what the caller means.
  return g_volumeTable[std::clamp(volumePercent, 0, 100)];
}

LONG PanFromPercent(int panPercent) {
  const int p = std::clamp(panPercent, -100, 100);
  // Right of centre turns the left channel down (a positive value), left of centre the right.
  return p >= 0 ? -g_volumeTable[100 - p] : g_volumeTable[100 + p];
}

DWORD FrequencyFromPitch(DWORD recordedHz, int pitchPercent) {
  // Worked in 64 bits so that a large pitch reaches the clamp instead of wrapping round to some
  // arbitrary frequency.
  const std::int64_t r = static_cast<std::int32_t>(recordedHz);
  std::int64_t f = r + (pitchPercent * r) / 100;
  if (f >= 100000) f = 99999;
  if (f <= 100) f = 101;
  return static_cast<DWORD>(f);
}
