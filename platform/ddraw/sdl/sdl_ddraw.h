// The real display: the game window given to SetCooperativeLevel (exclusive, full screen) shows
// the primary surface. The window covers the screen in the desktop's own mode; SetDisplayMode
// chooses the size of the picture, which is scaled to the screen keeping its aspect ratio with
// crisp (nearest) pixels and black bars. Each Flip converts the new front buffer through the
// palette and presents it with vsync, and never returns sooner than one refresh after the last
// flip; a change to the shown palette presents the front buffer again, at most once per refresh.
// WaitForVerticalBlank waits for the start of the next refresh period.
#pragma once

// From now on DirectDrawCreate opens the SDL display (initialising SDL's video subsystem itself).
// Where there is none, DirectDrawCreate fails with DDERR_NODIRECTDRAWHW.
void InstallSdlDirectDraw();
