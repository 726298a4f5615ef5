// SDL keys and their virtual-key codes.
#pragma once

#include <SDL.h>

// Every key has a code: one without a code of its own is VK_OTHER, so that it still counts.
int VirtualKeyFromSdl(SDL_Keycode key);
