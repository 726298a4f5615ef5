// The monitors that show something, and word of when they change. On X they come from RandR's
// monitor list, which names every monitor with an active picture: SDL's display list leaves out an
// output that the driver reports disconnected while it still shows the desktop. Elsewhere SDL's
// displays are all there is.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/win/monitor_layout.h"

// The monitors as they are now; empty when the display cannot say.
std::vector<Monitor> CurrentMonitors();

// From now on a change of the screen's monitors (a mode, a place, a monitor come or gone) is
// noted, on X on a connection of our own.
void WatchMonitorChanges();
void ForgetMonitorChanges();
// Whether the monitors changed since the last call (reads what arrived, without waiting), or
// `event` says they did.
bool MonitorsChanged();
bool IsMonitorChange(const SDL_Event& event);
