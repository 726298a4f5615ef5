// What every display that draws into a window of ours shares: an exclusive cooperative level
// takes the window and a normal one gives it back, taking another window gives the first one back
// before, and only one display object of the process holds a window at a time, as there is one
// exclusive DirectDraw object at a time: another's claim fails until the holder lets go.
#pragma once

#include "platform/ddraw/backend.h"

class WindowDisplay : public DisplayBackend {
 public:
  WindowDisplay() = default;
  WindowDisplay(const WindowDisplay&) = delete;
  WindowDisplay& operator=(const WindowDisplay&) = delete;
  ~WindowDisplay() override;

  HRESULT SetCooperativeLevel(HWND window, DWORD flags) final;

 protected:
  // The window taken; null while none is.
  HWND Window() const { return window_; }
  // Gives the window back as it was given. A backend calls it from its own destructor, while the
  // parts it gives the window back with are still there.
  void GiveBackWindow();

 private:
  // Whether the backend can draw into the window: the window system knows what lies behind it.
  virtual bool CanTake(HWND window) = 0;
  // Takes a window CanTake accepted; it may be the one taken already, taken again.
  virtual void Take(HWND window) = 0;
  // Gives back what Take took, while Window() still names it; also called with none taken.
  virtual void GiveBack() = 0;

  HWND window_ = nullptr;
};
