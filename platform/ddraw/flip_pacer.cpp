#include "platform/ddraw/flip_pacer.h"

#include "platform/ddraw/deadline_clock.h"

void FlipPacer::SetRefreshRate(int perSecond, int refreshesPerFrame) {
  refreshPeriod_ = 1000000000u / static_cast<std::uint64_t>(perSecond > 0 ? perSecond : 1);
  framePeriod_ = refreshPeriod_ * static_cast<std::uint64_t>(refreshesPerFrame > 0 ? refreshesPerFrame : 1);
}

void FlipPacer::Flipped() {
  held_ = false;
  const std::uint64_t now = MonotonicNanoseconds();
  const std::uint64_t due = lastFlip_ + framePeriod_;
  if (lastFlip_ == 0 || now >= due) {
    lastFlip_ = now;
    return;
  }
  // The display's refresh nearest the moment the frame is due ends its beat: we sleep to half a
  // refresh before it and wait for the refresh. A wait that ends well before the moment (the
  // system did not wait after all) is made up by the clock.
  if (waitForRefresh_ && due - now > refreshPeriod_ / 2) {
    SleepUntil(due - refreshPeriod_ / 2);
    if (waitForRefresh_()) {
      const std::uint64_t refreshed = MonotonicNanoseconds();
      if (refreshed + refreshPeriod_ / 4 >= due) {
        lastFlip_ = refreshed;
        return;
      }
    }
  }
  SleepUntil(due);
  lastFlip_ = due;
}

void FlipPacer::Shown() { lastShown_ = MonotonicNanoseconds(); }

bool FlipPacer::ShowsPaletteChangeNow() {
  // One present per refresh shows every step there is time to see. A change that comes too soon is
  // shown with the next one, or at the next vertical-blank wait, or by the next flip. So is one
  // made while a frame is being drawn (within a frame's time of the last flip), which its flip is
  // about to show: at the classic pace a present of its own would cost as much as the frame's.
  const std::uint64_t now = MonotonicNanoseconds();
  const bool shownThisRefresh = lastShown_ != 0 && now - lastShown_ < refreshPeriod_;
  const bool frameUnderWay = lastFlip_ != 0 && now < lastFlip_ + framePeriod_;
  held_ = shownThisRefresh || frameUnderWay;
  return !held_;
}

bool FlipPacer::WaitForVerticalBlank() {
  const std::uint64_t next = NextRefresh(MonotonicNanoseconds(), refreshPeriod_, lastShown_, lastBlank_);
  SleepUntil(next);
  lastBlank_ = next;
  const bool held = held_;
  held_ = false;
  return held;
}
