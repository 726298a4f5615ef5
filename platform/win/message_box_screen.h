// Where a message box appears: the display's own boxes, behind a seam so that the box's callers
// and hooks stay the same on every system. This header names nothing of the window system, so
// that a backend built on the system's own headers can include it.
#pragma once

enum class MessageBoxKind { kError, kWarning, kInformation };

// Shows the box and waits until it is dismissed; false when there is no display to show it on.
bool ShowMessageBoxOnScreen(const char* text, const char* caption, MessageBoxKind kind);
