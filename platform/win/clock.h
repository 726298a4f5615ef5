// Milliseconds for the show and its managers. The program reads a monotonic clock; tests and the
// render tool install a manual clock whose time only moves when they say so.
#pragma once

#include "platform/win/wintypes.h"

DWORD timeGetTime();

// While held the clock stands still, and when let go it goes on from where it stood: time that
// passed while nobody could see the show is no time for it.
void HoldClock(bool held);

// A clock that only moves when told. With an auto-step, every read advances it first, so that a
// loop waiting for time to pass ends.
class ManualClock {
 public:
  // Makes this the clock behind timeGetTime until it is destroyed, let go and with no time lost.
  explicit ManualClock(DWORD start = 0);
  ~ManualClock();
  ManualClock(const ManualClock&) = delete;
  ManualClock& operator=(const ManualClock&) = delete;

  void Set(DWORD now) { now_ = now; }
  void Advance(DWORD ms) { now_ += ms; }
  void SetAutoStep(DWORD ms) { autoStep_ = ms; }
  DWORD Now() const { return now_; }
  DWORD Read() {
    now_ += autoStep_;
    return now_;
  }

 private:
  DWORD now_;
  DWORD autoStep_ = 0;
  ManualClock* previous_;
  DWORD previousLost_;  // the time the clock before this one lost while held
};
