// Whether anyone can see what a window shows, from what the display says of it: drawing a frame
// nobody sees only costs the machine its power.
#pragma once

#include <optional>

// What the X server's power management (DPMS) says of the monitors.
struct DpmsReading {
  bool enabled;    // power management is on at all
  int powerLevel;  // 0 on, 1 standby, 2 suspend, 3 off
};

struct WindowSight {
  std::optional<DpmsReading> dpms;  // none where the server cannot say
  bool obscured;                    // other windows cover all of it
  bool minimized;
};

// Not while the monitors are in standby, suspended or off, nor while the window is wholly covered
// or minimized. Where power management cannot be asked, or is off, the monitors count as on.
bool SomeoneMaySee(const WindowSight& sight);
