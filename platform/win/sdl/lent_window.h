// The X window that a screen-saver host lends the saver to draw into, named on the command line
// (host_window.h) or by the environment variable XSCREENSAVER_WINDOW.
#pragma once

#include <cstdint>
#include <string>

// Whether the X display that DISPLAY names has a window `id` that can be drawn into. It asks on
// a connection of its own, so that a missing window is an answer here and not an X error that
// ends the program later.
bool XWindowExists(std::uint32_t id);

// Whether the window `id` is a preview: smaller than the monitor it lies on (the one holding its
// centre, or the whole screen when it lies on none), as a host's settings dialog shows the saver.
bool IsPreviewWindow(std::uint32_t id);

// Whether a window is lent at all, without asking the display (an empty variable lends none).
bool HostLendsWindow();

// Whether the host lends a window, and which. When it does,
// `id` is that window, or 0 with `error` saying why it cannot be used: a window of X can only be
// drawn into when the display is X's too (`onX`).
bool WindowLentByHost(bool onX, std::uint32_t& id, std::string& error);
