// What the X server says of whether a window can be seen: the monitors' power state (DPMS) and
// how much of the window other windows cover, asked and watched on a connection of our own so
// that the answers never wait behind SDL's events.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "platform/win/sdl/sight_rule.h"

class ScreenSight {
 public:
  ScreenSight() = default;
  ScreenSight(const ScreenSight&) = delete;
  ScreenSight& operator=(const ScreenSight&) = delete;
  ~ScreenSight() { Forget(); }

  // From now on the X window behind `window` is watched for being covered, and the one watched
  // before is not; nothing is watched where the window is no X window.
  void Watch(SDL_Window* window);
  void Forget();
  // DPMS as it is now, or none where the server has no DPMS; reads what arrived meanwhile about
  // the watched window.
  std::optional<DpmsReading> Dpms();
  bool Obscured();

 private:
  void ReadEvents();

  struct _XDisplay* display_ = nullptr;
  std::uint32_t window_ = 0;
  bool obscured_ = false;
  bool dpmsChecked_ = false;
  bool hasDpms_ = false;
};
