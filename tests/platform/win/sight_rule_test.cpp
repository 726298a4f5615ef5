// Whether anyone can see a window, from the monitors' power state and what covers the window.
#include <gtest/gtest.h>

#include "platform/win/sdl/sight_rule.h"

namespace {

// One row: the name is printed when the row fails.
struct SightCase {
  const char* name;
  WindowSight sight;
  bool seen;
};

TEST(SightRule, NoOneSeesASleepingMonitorOrACoveredOrMinimizedWindow) {
  // The first field says whether DPMS is enabled, the second is its level, from 0 for on to 3 for
  // off.
  const DpmsReading on{true, 0}, standby{true, 1}, suspend{true, 2}, off{true, 3};
  // After the power reading come covered and minimized. Either one hides the window, while a
  // missing or disabled reading counts as a lit monitor.
  const SightCase cases[] = {
      {"monitors on", {on, false, false}, true},
      {"standby", {standby, false, false}, false},
      {"suspend", {suspend, false, false}, false},
      {"off", {off, false, false}, false},
      {"no DPMS on the server", {std::nullopt, false, false}, true},
      {"DPMS turned off: its level means nothing", {DpmsReading{false, 3}, false, false}, true},
      {"covered", {on, true, false}, false},
      {"covered, no DPMS", {std::nullopt, true, false}, false},
      {"minimized", {on, false, true}, false},
  };
  for (const SightCase& c : cases) ASSERT_EQ(SomeoneMaySee(c.sight), c.seen) << c.name;
}

}  // namespace
