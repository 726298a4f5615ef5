// Reading back what the X server shows in a real window, for tests that draw into one.
#pragma once

#include <vector>

#include "platform/win/wintypes.h"

struct SDL_Window;

// The colours the X server shows inside the window's top-left width x height pixels, 0x00RRGGBB,
// row after row; empty when the window is not on an X display or cannot be read.
std::vector<DWORD> WhatTheServerShows(SDL_Window* window, int width, int height);
