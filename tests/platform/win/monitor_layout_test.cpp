// Where the show and the black covers go on the monitors there are.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win/monitor_layout.h"

namespace {

// One arrangement of monitors, each with its area and whether it is marked primary, and the
// expected result. The covers are compared by position, so their order counts.
struct PlacementCase {
  const char* name;
  std::vector<Monitor> monitors;
  ScreenArea shown;
  std::vector<ScreenArea> covers;
};

// A marked primary wins, then the monitor at the origin, then the first in the list. A cover is
// left out when its area lies wholly inside the shown one or repeats an earlier cover. So 640x480
// inside a 1280x1024 primary needs none, while the reverse needs one for the larger monitor.
TEST(MonitorLayout, TheShowGoesOnThePrimaryAndEveryOtherPlaceAMonitorShowsIsCovered) {
  const ScreenArea left{0, 0, 1280, 1024}, right{1280, 0, 1280, 1024};
  const PlacementCase cases[] = {
      {"one monitor", {{left, true}}, left, {}},
      {"primary on the left", {{left, true}, {right, false}}, left, {right}},
      {"primary on the right", {{left, false}, {right, true}}, right, {left}},
      {"primary grown, the other moved",
       {{{0, 0, 1600, 1200}, true}, {{1600, 0, 1280, 1024}, false}},
       {0, 0, 1600, 1200},
       {{1600, 0, 1280, 1024}}},
      {"none marked: the one at the origin", {{right, false}, {left, false}}, left, {right}},
      {"none marked, none at the origin: the first",
       {{{100, 0, 800, 600}, false}, {{900, 0, 800, 600}, false}},
       {100, 0, 800, 600},
       {{900, 0, 800, 600}}},
      {"a mirror of the other monitor shares its cover",
       {{left, true}, {right, false}, {right, false}},
       left,
       {right}},
      {"a mirror of the primary needs no cover", {{left, true}, {left, false}}, left, {}},
      {"a smaller monitor inside the primary needs none", {{left, true}, {{0, 0, 640, 480}, false}}, left, {}},
      {"a larger one over the primary is covered",
       {{{0, 0, 640, 480}, true}, {left, false}},
       {0, 0, 640, 480},
       {left}},
      {"three in a row", {{left, true}, {right, false}, {{2560, 0, 1920, 1080}, false}}, left,
       {right, {2560, 0, 1920, 1080}}},
      {"a monitor without area is none", {{{0, 0, 0, 0}, true}, {right, false}}, right, {}},
  };
  for (const PlacementCase& c : cases) {
    const auto placement = PlaceOnMonitors(c.monitors);
    ASSERT_TRUE(placement.has_value()) << c.name;
    ASSERT_TRUE(placement->shown == c.shown) << c.name;
    // Stops here when the counts differ, since the loop below indexes both lists by the expected
    // count.
    ASSERT_EQ(placement->covers.size(), c.covers.size()) << c.name;
    for (std::size_t i = 0; i < c.covers.size(); ++i) ASSERT_TRUE(placement->covers[i] == c.covers[i]) << c.name << ", cover " << i;
  }
}

TEST(MonitorLayout, WithoutAMonitorNothingIsPlaced) {
  EXPECT_FALSE(PlaceOnMonitors({}).has_value());
  // A monitor of zero width does not count, even when it is marked primary.
  EXPECT_FALSE(PlaceOnMonitors({{{0, 0, 0, 1024}, true}}).has_value());
}

}  // namespace
