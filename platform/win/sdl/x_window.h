// The X window and connection behind an SDL window, for the few things SDL does not ask of the
// window manager itself.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>

inline bool OnX() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "x11") == 0;
}

// False where the window is no X window.
inline bool XWindowOf(SDL_Window* window, Display*& display, Window& xwindow) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  xwindow = info.info.x11.window;
  return true;
}
