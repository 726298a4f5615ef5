// The last stage of the mix: a look-ahead peak limiter that keeps the summed voices below full
// scale. Where the mix would go over its ceiling, the gain of both channels together comes down
// smoothly over the look-ahead time before the peak arrives and recovers over the release time
// after it; below the ceiling the mix passes at unity gain, only later by the look-ahead.
//
// Gain, in the order it is made for every frame: the gain that frame alone would need, the lowest
// of those over the look-ahead window, a release that only slows the way back up, and a moving
// average over the window again. Every value averaged is at most what the frame leaving the delay
// needs, so no frame comes out above the ceiling, and the average makes each change a smooth ramp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/win/wintypes.h"

class Limiter {
 public:
  // The ceiling, in the 16-bit range the mix is summed in: 1 dB under full scale.
  static constexpr float kCeiling = 29204.0f;

  explicit Limiter(DWORD rate);

  // Frames the output lags the input by.
  static std::size_t LatencyFrames(DWORD rate);

  // Limits frames of interleaved stereo in place. Never allocates.
  void Process(float* stereo, std::size_t frames);

 private:
  std::size_t window_;  // frames in the look-ahead window (latency + 1)
  float release_;       // share of the way back to unity gain made each frame
  std::uint64_t frame_ = 0;

  // The delay line: the last `window_ - 1` input frames.
  std::vector<float> delayed_;
  std::size_t delayAt_ = 0;

  // The lowest needed gain over the window: candidates in increasing gain, each with its frame.
  struct Need {
    float gain;
    std::uint64_t frame;
  };
  std::vector<Need> needs_;
  std::size_t needsFront_ = 0, needsCount_ = 0;

  float released_ = 1.0f;

  // The moving average of the released gain.
  std::vector<float> recent_;
  std::size_t recentAt_ = 0;
  double recentSum_;
};
