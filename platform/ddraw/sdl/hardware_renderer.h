// Whether a renderer for the window would run on graphics hardware, told without making one:
// making a software one to ask it starts its threads and maps its libraries for good.
#pragma once

#include <SDL.h>

bool HasHardwareRenderer(SDL_Window* window);

// Whether the folder of the kernel's graphics devices has a card or a render node in it.
bool HasGraphicsDevice(const char* folder);
