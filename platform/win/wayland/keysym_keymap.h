// The virtual key a key gives, from the XKB keysym the keyboard's layout makes of it.
#pragma once

#include <cstdint>

int VirtualKeyFromKeysym(std::uint32_t keysym);
