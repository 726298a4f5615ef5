#include "platform/win/clock.h"

#include <chrono>

namespace {
ManualClock* g_manual = nullptr;

DWORD MonotonicMilliseconds() {
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  // The counter is 32 bits wide and wraps, as callers that subtract two readings expect.
  return static_cast<DWORD>(static_cast<std::uint64_t>(ms));
}
}  // namespace

DWORD timeGetTime() { return g_manual ? g_manual->Read() : MonotonicMilliseconds(); }

ManualClock::ManualClock(DWORD start) : now_(start), previous_(g_manual) { g_manual = this; }

ManualClock::~ManualClock() { g_manual = previous_; }
