#include <cerrno>
#include <ctime>

#include "platform/ddraw/deadline_clock.h"

namespace {

constexpr std::uint64_t kPerSecond = 1000000000u;

}  // namespace

std::uint64_t MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * kPerSecond + static_cast<std::uint64_t>(now.tv_nsec);
}

void SleepUntil(std::uint64_t when) {
  timespec at{};
  at.tv_sec = static_cast<time_t>(when / kPerSecond);
  at.tv_nsec = static_cast<long>(when % kPerSecond);
  // A signal ends the sleep early; the deadline stays where it was.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
  }
}
