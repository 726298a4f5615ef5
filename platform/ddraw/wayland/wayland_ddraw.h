// The display on a Wayland compositor, in the window the Wayland event source made.
#pragma once

// From now on DirectDraw objects present through the compositor.
void InstallWaylandDirectDraw();
