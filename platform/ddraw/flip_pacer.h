// The beat of a presenter that keeps time by the clock rather than by the display's own signal:
// each flip returns once the frame has stayed on for its refreshes, so that the frame loop runs at
// the pace's rate and no faster; flips that keep up stay on the frames' beat, every frame shown as
// long, and a late one starts the beat again. Palette changes (fades make one far more often than
// the display refreshes) are shown at most once per refresh, and one made while a frame is being
// drawn waits for its flip, which is about to show it. Where the system can wait for the display's
// next refresh itself (a compositor's), the beat is kept on those refreshes.
#pragma once

#include <cstdint>
#include <functional>

class FlipPacer {
 public:
  // The display's refreshes per second (at least 1), and how many of them each frame is shown for.
  void SetRefreshRate(int perSecond, int refreshesPerFrame);
  // Waits until the display's next refresh and answers true, or answers false at once where it
  // cannot. Empty: the clock alone keeps the beat.
  void SetRefreshWait(std::function<bool()> waitForRefresh) { waitForRefresh_ = std::move(waitForRefresh); }

  // A flip just showed its frame (a palette change held back with it): returns when the last
  // flip's frame has stayed on for its refreshes.
  void Flipped();
  // A picture (a flip's or a palette change's) went to the display just now.
  void Shown();
  // A palette change came: whether to show it now; otherwise it is held for later (Held()).
  bool ShowsPaletteChangeNow();
  // Waits for the start of the next refresh period, the refreshes taken to fall one period apart
  // from the last picture shown on. Answers whether a palette change was held; it is shown now.
  bool WaitForVerticalBlank();
  // A palette change was held and has not been shown since.
  bool Held() const { return held_; }
  // What was held is shown now, by the caller.
  void TakeHeld() { held_ = false; }

 private:
  std::uint64_t refreshPeriod_ = 1000000000u / 60;  // monotonic nanoseconds
  std::uint64_t framePeriod_ = 2 * refreshPeriod_;   // a whole number of refresh periods
  std::uint64_t lastFlip_ = 0;                       // when the last flip was due
  std::uint64_t lastShown_ = 0;
  std::uint64_t lastBlank_ = 0;
  bool held_ = false;
  std::function<bool()> waitForRefresh_;
};
