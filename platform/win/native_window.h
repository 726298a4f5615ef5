// What the Windows display backend and the sound need from the window system on Windows, where
// each top-level window of ours is shown by a window of the system's own. Only code inside
// platform/ includes this; it uses the stand-ins' types, so the system's handle is passed as a
// number that only the translation units with the real windows.h turn back into one.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/win/wintypes.h"

// The system's window behind a top-level window (or behind the top-level window a child lies
// in); 0 when the window is unknown or the Windows event source is not the one in use.
std::uintptr_t NativeWindowFromHwnd(HWND hwnd);
// Whether the program draws into a preview: a child of the window that the Screen Saver
// Settings lent with /p. A preview plays no sound.
bool DrawsIntoNativePreview();
// Called whenever the system window's contents were lost (it was exposed) and must be shown
// again, before the window gets its WM_PAINT. An empty function removes it; it goes with the
// window.
void SetNativePaintHandler(HWND hwnd, std::function<void()> handler);
