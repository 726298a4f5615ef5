#include "platform/dsound/limiter.h"

#include <algorithm>
#include <cmath>

namespace {

// Long enough to bring a sudden peak down without an audible click, short enough to be heard as
// part of the hit it tames.
constexpr double kLookAheadSeconds = 0.0015;
// Time constant of the return to unity gain.
constexpr double kReleaseSeconds = 0.08;

// Steps through a ring without a division in the per-frame loop.
std::size_t Next(std::size_t at, std::size_t size) { return at + 1 == size ? 0 : at + 1; }
std::size_t Ahead(std::size_t at, std::size_t by, std::size_t size) { return at + by >= size ? at + by - size : at + by; }

}  // namespace

std::size_t Limiter::LatencyFrames(DWORD rate) {
  return std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(rate * kLookAheadSeconds)));
}

Limiter::Limiter(DWORD rate)
    : window_(LatencyFrames(rate) + 1),
      release_(static_cast<float>(1 - std::exp(-1 / (kReleaseSeconds * rate)))),
      delayed_((window_ - 1) * 2, 0.0f),
      needs_(window_),
      recent_(window_, 1.0f),
      recentSum_(static_cast<double>(window_)) {}

void Limiter::Process(float* stereo, std::size_t frames) {
  const std::size_t latency = window_ - 1;
  const double scale = 1 / static_cast<double>(window_);
  for (std::size_t i = 0; i < frames; ++i, ++frame_) {
    float* frame = stereo + 2 * i;
    const float peak = std::max(std::abs(frame[0]), std::abs(frame[1]));
    const float need = peak > kCeiling ? kCeiling / peak : 1.0f;

    // Lowest need over the window: drop the candidate that has left the window and those this
    // one undercuts.
    if (needsCount_ > 0 && needs_[needsFront_].frame + window_ <= frame_) {
      needsFront_ = Next(needsFront_, window_);
      --needsCount_;
    }
    while (needsCount_ > 0 && needs_[Ahead(needsFront_, needsCount_ - 1, window_)].gain >= need) --needsCount_;
    needs_[Ahead(needsFront_, needsCount_, window_)] = {need, frame_};
    ++needsCount_;
    const float lowest = needs_[needsFront_].gain;

    released_ = std::min(lowest, released_ + (1.0f - released_) * release_);

    recentSum_ += released_ - recent_[recentAt_];
    recent_[recentAt_] = released_;
    recentAt_ = Next(recentAt_, window_);
    const auto gain = static_cast<float>(recentSum_ * scale);

    float* late = delayed_.data() + 2 * delayAt_;
    const float left = late[0], right = late[1];
    late[0] = frame[0];
    late[1] = frame[1];
    delayAt_ = Next(delayAt_, latency);
    frame[0] = left * gain;
    frame[1] = right * gain;
  }
}
