// Pointer positions of mouse events as the display reported them. An SDL renderer with a logical
// size rewrites the positions in the events into its own scaled coordinates, while the windows
// want client coordinates in pixels; watching the events before any renderer exists keeps the
// positions as they came.
#pragma once

#include <SDL.h>

#include <deque>
#include <mutex>

#include "platform/win/wintypes.h"

class RawPointerLog {
 public:
  // Starts watching; call before the first renderer is made.
  void Install();
  // The window position that a mouse motion or button event had when it arrived; the event's
  // own for an event that was not seen arriving.
  POINT PositionOf(const SDL_Event& event);

 private:
  struct Entry {
    Uint32 type;
    Uint32 timestamp;
    Uint32 windowID;
    POINT position;
  };
  static int SDLCALL Record(void* self, SDL_Event* event);

  std::mutex mutex_;
  std::deque<Entry> entries_;
  bool installed_ = false;
};
