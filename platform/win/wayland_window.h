// What the Wayland display backend and the sound need from the window system. Only code inside
// platform/ includes this.
#pragma once

#include <string>

#include "platform/win/wayland/wayland_display.h"
#include "platform/win/wintypes.h"

// The surface a top-level window (or the top-level window a child lies in) shows its pictures on;
// null when the window is unknown or the Wayland event source is not the one in use.
WaylandCanvas* WaylandCanvasFromHwnd(HWND hwnd);
// The compositor's name as WAYLAND_DISPLAY gives it, while the program's windows are on one.
const std::string* WaylandDisplayInUse();
