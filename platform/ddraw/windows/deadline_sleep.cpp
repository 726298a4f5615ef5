// The clock on Windows: the performance counter, and sleeps on a waitable timer of high
// resolution where the system has one (a plain sleep there ends on the scheduler's tick, up to
// 16 ms late, which would take every other frame off its refresh).
#include <windows.h>

#include "platform/ddraw/deadline_clock.h"

namespace {

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

std::uint64_t CounterFrequency() {
  LARGE_INTEGER frequency{};
  QueryPerformanceFrequency(&frequency);
  return static_cast<std::uint64_t>(frequency.QuadPart);
}

// One timer per thread that sleeps, made at its first sleep and kept; a system without timers of
// high resolution gives a plain one.
HANDLE SleepTimer() {
  thread_local struct Timer {
    HANDLE handle = nullptr;
    Timer() {
      handle = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
      if (handle == nullptr) handle = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
    }
    ~Timer() {
      if (handle != nullptr) CloseHandle(handle);
    }
  } timer;
  return timer.handle;
}

}  // namespace

std::uint64_t MonotonicNanoseconds() {
  static const std::uint64_t frequency = CounterFrequency();
  LARGE_INTEGER count{};
  QueryPerformanceCounter(&count);
  const auto ticks = static_cast<std::uint64_t>(count.QuadPart);
  // Whole seconds and the rest apart, so that the product cannot overflow.
  return ticks / frequency * 1000000000u + ticks % frequency * 1000000000u / frequency;
}

void SleepUntil(std::uint64_t when) {
  HANDLE timer = SleepTimer();
  // A timer may end a little before its moment by the clocks' rounding; it is set again for the
  // rest.
  for (std::uint64_t now = MonotonicNanoseconds(); now < when; now = MonotonicNanoseconds()) {
    const std::uint64_t rest = when - now;
    if (timer == nullptr) {
      Sleep(static_cast<DWORD>(rest / 1000000u + 1));
      continue;
    }
    LARGE_INTEGER due{};
    due.QuadPart = -static_cast<LONGLONG>((rest + 99) / 100);  // relative, in 100 ns
    if (!SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
      Sleep(static_cast<DWORD>(rest / 1000000u + 1));
      continue;
    }
    WaitForSingleObject(timer, INFINITE);
  }
}
