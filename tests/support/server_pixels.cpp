/*
 * Gets the window's X11 handles from SDL, fetches its pixels as an XImage and flattens them into a
 * vector.
 */
#include "tests/support/server_pixels.h"

// Xlib's macros would clash with the names above, so it comes last.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

std::vector<DWORD> WhatTheServerShows(SDL_Window* window, int width, int height) {
  SDL_SysWMinfo info;
  // SDL requires the version to be filled in before the query.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
  Display* display = info.info.x11.display;
  // Waits until the server has carried out the drawing already sent on this connection.
  XSync(display, False);
  XImage* image = XGetImage(display, info.info.x11.window, 0, 0, width, height, AllPlanes, ZPixmap);
  if (image == nullptr) return {};
  std::vector<DWORD> pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels.push_back(static_cast<DWORD>(XGetPixel(image, x, y)) & 0xFFFFFF);
  XDestroyImage(image);
  return pixels;
}
