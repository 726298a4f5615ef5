// X errors, a lost X connection and a lent window that goes away. Xlib's own error handler ends
// the program on the first error, and SDL's puts screen modes back and calls X from inside the
// handler, which can hang for good; the program's handler only takes note, for the whole run.
#pragma once

#include <cstdint>

// Puts the program's handlers in place: an X error is noted and the program goes on; a lost
// connection to the X server ends the program at once with status 0, since nothing is left to
// show. Called before SDL opens the display and again once it has, because SDL puts handlers of
// its own in place while it starts.
void InstallXErrorHandlers();

// From now on the window `id`, which a host lent, is watched on a connection of its own, so that
// its destruction is seen even when nothing is drawn. False when the window is gone already.
bool WatchLentWindow(std::uint32_t id);
// Stops watching; the watched window's fate no longer matters.
void ForgetLentWindow();
// Whether the lent window is known to be gone: its owner destroyed it, or an X error named it or
// could only come from drawing into a window that is gone. Reads what arrived on the watching
// connection, without waiting.
bool LentWindowGone();
