// The icon the desktop shows for a window. SDL gives a window one picture; on X the window also
// gets every size the icon holds (the window manager's icon property takes a list), so that the
// task list, the title bar and the window switcher each show the picture drawn for their size
// rather than a shrunken large one.
#pragma once

#include <SDL.h>

#include <memory>

#include "platform/win/icon_object.h"

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using IconSurface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The picture of a cursor or icon where one size serves, as a surface over its pixels; null when
// SDL cannot make one.
IconSurface SurfaceOf(const winsys::IconObject& icon);

void SetWindowIcon(SDL_Window* window, const winsys::IconObject& icon);
