#include "platform/win/sdl/full_screen.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>

#include <cstring>

#include "platform/win/sdl_window.h"

namespace {

bool OnX() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "x11") == 0;
}

// Only while the window has never been shown may the state be written straight into it.
void AskForFullScreenState(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  const Atom states[] = {XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False),
                         XInternAtom(display, "_NET_WM_STATE_ABOVE", False)};
  XChangeProperty(display, info.info.x11.window, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(states), 2);
  XFlush(display);
}

}  // namespace

SDL_Window* CreateFullScreenWindow(const char* title, int display, Uint32 extraFlags) {
  SDL_Rect bounds{};
  if (SDL_GetDisplayBounds(display, &bounds) != 0) return nullptr;
  const Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | extraFlags;
  if (!OnX()) {
    return SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                            bounds.w, bounds.h, flags | SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  SDL_Window* window = SDL_CreateWindow(title, bounds.x, bounds.y, bounds.w, bounds.h, flags);
  if (window != nullptr) AskForFullScreenState(window);
  return window;
}

bool SdlWindowCoversItsDisplay(SDL_Window* window) {
  if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) return true;
  SDL_Rect bounds{};
  if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds) != 0) return false;
  int x = 0, y = 0, width = 0, height = 0;
  SDL_GetWindowPosition(window, &x, &y);
  SDL_GetWindowSize(window, &width, &height);
  return x == bounds.x && y == bounds.y && width == bounds.w && height == bounds.h;
}
