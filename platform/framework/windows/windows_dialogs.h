// The program's dialog backend on Windows: dialogs as the system's own dialog windows, set in
// its dialog font.
#pragma once

#include <cstdint>

// Makes the system's dialogs the process-wide dialog backend.
void InstallWindowsDialogBackend();

// The system window (a window handle; 0 for none) that owns every dialog opening over none of
// ours, such as the settings dialog of a saver started with the window of the desktop's settings
// that asked for it: that window is disabled while the dialog runs, and the dialog stays above
// it. A handle that names no window by the time a dialog opens owns nothing.
void SetWindowsDialogOwner(std::uintptr_t window);
