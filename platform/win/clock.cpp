#include "platform/win/clock.h"

#include <chrono>

namespace {
ManualClock* g_manual = nullptr;
bool g_held = false;
DWORD g_heldAt = 0;      // what the clock says while it stands still
DWORD g_sourceAtHold = 0;
DWORD g_lost = 0;        // the time that passed while it stood still, all holds together

DWORD MonotonicMilliseconds() {
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  // The counter is 32 bits wide and wraps, as callers that subtract two readings expect.
  return static_cast<DWORD>(static_cast<std::uint64_t>(ms));
}

DWORD Source() { return g_manual ? g_manual->Read() : MonotonicMilliseconds(); }
}  // namespace

DWORD timeGetTime() { return g_held ? g_heldAt : Source() - g_lost; }

void HoldClock(bool held) {
  if (held == g_held) return;
  if (held) {
    g_heldAt = timeGetTime();
    g_sourceAtHold = Source();
  } else {
    g_lost += Source() - g_sourceAtHold;
  }
  g_held = held;
}

ManualClock::ManualClock(DWORD start) : now_(start), previous_(g_manual), previousLost_(g_lost) {
  HoldClock(false);
  g_manual = this;
  g_lost = 0;
}

ManualClock::~ManualClock() {
  HoldClock(false);
  g_manual = previous_;
  g_lost = previousLost_;
}
