// User input turned into window messages, the same for every event source: the SDL source and the
// scripted one call these with what the user did.
#pragma once

#include "platform/win/event_source.h"
#include "platform/win/wintypes.h"

namespace winsys::input {

// The pointer moved to a client position of a top-level window.
void MouseMoved(HWND hwnd, int x, int y);
void MouseButton(HWND hwnd, ::MouseButton button, bool down, int x, int y);
void MouseWheel(HWND hwnd, int notches, int x, int y);
// A key went down or up. It goes to the window with the focus, or the active window when none
// has it; with Alt held (and Control not), Alt itself and F10 it is a system key.
void Key(int vk, int scanCode, bool down, bool repeat, bool altHeld, bool controlHeld);
// The user brought a window of the program to the front.
void Activated(HWND hwnd);
// The user switched to another program.
void Deactivated();
void Exposed(HWND hwnd);
void CloseRequested(HWND hwnd);
void Resized(HWND hwnd, int width, int height);

// Buttons currently held, as MK_* flags together with the shift and control keys.
WPARAM HeldFlags();
void ResetHeldButtons();

}  // namespace winsys::input
