/*
 * Watches one X window on a separate connection for being covered, and asks there for the
 * monitors' power state. Watch opens the connection and Forget closes it and clears all that was
 * learned. Obscured reads the waiting events before it answers.
 */
#include "platform/win/sdl/screen_sight.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>

void ScreenSight::Watch(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL fills the struct only when told the version the caller was built with.
  SDL_VERSION(&info.version);
  const bool onX = window != nullptr && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
  const std::uint32_t id = onX ? static_cast<std::uint32_t>(info.info.x11.window) : 0;
  // SDL may make the X window anew behind the same SDL window.
  if (id == window_ && (display_ != nullptr || id == 0)) return;
  Forget();
  if (id == 0) return;
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr) return;
  window_ = id;
  XSelectInput(display_, id, VisibilityChangeMask);
  XFlush(display_);
}

void ScreenSight::Forget() {
  if (display_ != nullptr) XCloseDisplay(display_);
  display_ = nullptr;
  window_ = 0;
  obscured_ = false;
  dpmsChecked_ = false;
  hasDpms_ = false;
}

std::optional<DpmsReading> ScreenSight::Dpms() {
  if (display_ == nullptr) return std::nullopt;
  // Support is asked once per connection; Forget clears the answer.
  if (!dpmsChecked_) {
    int eventBase = 0, errorBase = 0;
    hasDpms_ = DPMSQueryExtension(display_, &eventBase, &errorBase) && DPMSCapable(display_);
    dpmsChecked_ = true;
  }
  if (!hasDpms_) return std::nullopt;
  CARD16 level = DPMSModeOn;
  BOOL enabled = False;
  if (!DPMSInfo(display_, &level, &enabled)) return std::nullopt;
  // Monitors switched off with DPMS enabled give {true, 3}.
  return DpmsReading{enabled != False, static_cast<int>(level)};
}

bool ScreenSight::Obscured() {
  ReadEvents();
  return obscured_;
}

void ScreenSight::ReadEvents() {
  if (display_ == nullptr) return;
  // XNextEvent would block on an empty queue, hence XPending first.
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    // The last event wins, and a partly covered window is not obscured.
    if (event.type == VisibilityNotify && event.xvisibility.window == window_)
      obscured_ = event.xvisibility.state == VisibilityFullyObscured;
  }
}
