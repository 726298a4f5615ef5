// The real display on Windows: the game window given to SetCooperativeLevel (exclusive, full
// screen) shows the primary surface in the system window behind it. The screen stays in the
// desktop's own mode; SetDisplayMode chooses the size of the picture, which is scaled to the
// window keeping its aspect ratio with crisp (nearest) pixels and black bars, through GDI. Each
// Flip converts the new front buffer through the palette and shows it, and never returns sooner
// than the frame's refreshes after the last flip; a change to the shown palette shows the front
// buffer again, at most once per refresh, and so does an exposure of the window.
#pragma once

// From now on DirectDrawCreate opens the Windows display.
void InstallWindowsDirectDraw();
