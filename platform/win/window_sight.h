// Whether anyone can see a window, for a program that need not draw what nobody sees.
#pragma once

#include "platform/win/wintypes.h"

// Not while the monitors sleep (standby, suspend, off) or the window is wholly covered or
// minimized; TRUE where the display cannot say.
BOOL IsWindowSeen(HWND hwnd);
// Waits until input arrives or timeoutMs pass, as a program with nothing to draw does.
void WaitForInput(DWORD timeoutMs);
