// Where a full-screen show goes on the monitors there are: the show on the primary monitor, a
// black cover over each other one, so that no monitor shows the desktop.
#pragma once

#include <optional>
#include <vector>

// A place on the screen, in its pixels.
struct ScreenArea {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const ScreenArea&) const = default;
};

struct Monitor {
  ScreenArea bounds;
  bool primary;
};

struct MonitorPlacement {
  ScreenArea shown;                // the monitor the show is on
  std::vector<ScreenArea> covers;  // one for each other place a monitor shows
};

// The primary monitor shows the show; without one marked, the monitor at the screen's origin, or
// else the first. Monitors that mirror another (the same place and size) share its cover, and one
// that lies wholly inside the shown monitor needs none. Nothing when there is no monitor with an
// area: then the windows stay where they are.
std::optional<MonitorPlacement> PlaceOnMonitors(const std::vector<Monitor>& monitors);
