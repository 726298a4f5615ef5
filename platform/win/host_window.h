// A window that a screen-saver host lends the saver to draw into, instead of the saver covering
// the screen with a window of its own.
#pragma once

#include "platform/win/wintypes.h"

// The host named its window on the command line: from now on the next window that covers the
// screen draws into that one, in place of the one XSCREENSAVER_WINDOW names. FALSE, and nothing
// lent, when the text is not a window id (a decimal or 0x hexadecimal number other than 0); whether
// the display has such a window is found out when the saver's window is made.
BOOL LendHostWindow(LPCSTR text);

// A screen locker runs the saver as the moving background of an output it gives it: from now on
// the window that covers the screen is drawn on the compositor's background layer of that output
// alone, and no input reaches it (the locker owns the input); it ends on a termination signal or
// when the compositor closes its surface. Only on a Wayland compositor with the layer shell.
void DrawAsHostedBackground();
bool DrawsAsHostedBackground();
