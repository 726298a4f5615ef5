#pragma once

#include "platform/win/wintypes.h"

// Compares two strings without regard to ASCII case: negative, zero or positive.
int lstrcmpiA(LPCSTR a, LPCSTR b);
