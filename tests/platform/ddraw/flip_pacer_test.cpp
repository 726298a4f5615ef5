// The pacer's beat: flips come no faster than one per frame's refreshes, whatever the system's
// wait for a refresh does, and that wait is asked where there is one. (How much slower is the
// machine's business, not asked here.)
#include <gtest/gtest.h>

#include <functional>

#include "platform/ddraw/deadline_clock.h"
#include "platform/ddraw/flip_pacer.h"

namespace {

constexpr std::uint64_t kPeriod = 1000000000u / 60;

TEST(FlipPacerTest, FlipsKeepTheBeatWhateverTheRefreshWaitDoes) {
  struct Case {
    const char* what;
    std::function<bool()> wait;
    std::uint64_t earliest;  // how much sooner than the frame's refreshes a flip may return
    bool asked;              // whether the wait is used
  } cases[] = {
      {"no wait: the clock alone", {}, 0, false},
      {"a wait that cannot", [] { return false; }, 0, true},
      // A refresh is believed only near the frame's moment, a quarter of a refresh before it at
      // the earliest: one that "came" half a refresh early, straight after the sleep, is not. (A
      // sleep that woke late, on a busy machine, looks like a refresh then.)
      {"a wait that says it waited but did not", [] { return true; }, kPeriod / 4, true},
      // A compositor refreshing on the clock's own grid: the flip ends at its refresh, which may
      // come a little before the moment the clock works out.
      {"a wait for the next refresh",
       [] {
         SleepUntil((MonotonicNanoseconds() / kPeriod + 1) * kPeriod);
         return true;
       },
       kPeriod / 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int asked = 0;
    FlipPacer pacer;
    pacer.SetRefreshRate(60, 2);
    pacer.SetRefreshWait(c.wait ? std::function<bool()>([&] {
      ++asked;
      return c.wait();
    })
                                : std::function<bool()>());
    constexpr int kFlips = 4;
    pacer.Flipped();
    const std::uint64_t start = MonotonicNanoseconds();
    for (int flip = 0; flip < kFlips; ++flip) pacer.Flipped();
    // Each beat starts where the one before ended, so a beat that ended early shortens only itself.
    EXPECT_GE(MonotonicNanoseconds() - start, kFlips * (2 * kPeriod - c.earliest) * 99 / 100);
    EXPECT_EQ(asked > 0, c.asked);
  }
}

}  // namespace
