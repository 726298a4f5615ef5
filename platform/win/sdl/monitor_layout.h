// Where a full-screen show goes on the monitors there are: the show on the primary monitor, a
// black cover over each other one, so that no monitor shows the desktop.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

struct Monitor {
  SDL_Rect bounds;  // in the screen's pixels
  bool primary;
};

struct MonitorPlacement {
  SDL_Rect shown;               // the monitor the show is on
  std::vector<SDL_Rect> covers; // one for each other place a monitor shows
};

// The primary monitor shows the show; without one marked, the monitor at the screen's origin, or
// else the first. Monitors that mirror another (the same place and size) share its cover, and one
// that lies wholly inside the shown monitor needs none. Nothing when there is no monitor with an
// area: then the windows stay where they are.
std::optional<MonitorPlacement> PlaceOnMonitors(const std::vector<Monitor>& monitors);
