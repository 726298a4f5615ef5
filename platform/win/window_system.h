// The window system's own records, shared by its parts inside platform/win and by the event
// sources. Nothing outside platform/ includes this.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/win/event_source.h"
#include "platform/win/window.h"

namespace winsys {

struct Window {
  HWND handle = nullptr;
  WNDCLASSA cls{};
  std::string className;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  RECT rect{};  // screen coordinates for a top-level window, the parent's client ones for a child
  HWND parent = nullptr;
  HMENU menu = nullptr;
  HINSTANCE instance = nullptr;
  LONG_PTR userData = 0;
  LONG_PTR id = 0;
  std::string text;
  bool destroying = false;
  bool needsPaint = false;
  bool eraseRequested = false;
  RECT invalid{};
  std::function<void()> paintHandler;
  std::vector<HWND> children;

  bool IsTopLevel() const { return parent == nullptr || (style & WS_CHILD) == 0; }
  bool IsVisible() const { return (style & WS_VISIBLE) != 0; }
  int Width() const { return rect.right - rect.left; }
  int Height() const { return rect.bottom - rect.top; }
};

// The window behind a handle; null when the handle is no window (any more).
Window* Find(HWND hwnd);
// The top-level window hwnd is or lies in; null when hwnd is no window.
HWND TopLevelOf(HWND hwnd);
// Whether hwnd is ancestor or lies in it.
bool IsWithin(HWND hwnd, HWND ancestor);
// Whether a top-level window covers the screen, as the saver's window does: a popup at the
// screen's origin of the screen's size.
bool CoversScreen(const Window& w);
// A source without a background layer: false while no locker asked for its background; else
// true, with why the window that covers the screen cannot be made (hosted_background.cpp).
bool RefuseHostedBackground(std::string& error);
// Top-level windows, the frontmost last (windows marked topmost stay in front of the others).
std::vector<HWND> TopLevelWindows();
// The visible top-level window under a screen position, frontmost first; null when none is.
HWND TopLevelWindowAt(POINT screen);
void BringToFront(HWND hwnd);
// Forgets every window without a message to any of them, empties the queue and the activation
// state: a fresh window system for the next event source.
void ResetWindowSystem();

// Classes (window_classes.cpp). They outlive a reset: programs register a class once and keep
// its name.
const WNDCLASSA* FindClass(LPCSTR className, std::string* name);

// A visible window that needs painting and is hwnd or lies in it (any window for null); null when
// none does (painting.cpp).
HWND WindowNeedingPaint(HWND hwnd);

// Activation and focus (activation.cpp). Activate sends what a window becoming the active one
// gets; Deactivate posts what the active window gets when the user switches to another program.
void Activate(HWND hwnd);
void Deactivate();
void ForgetActivation(HWND hwnd);  // the window is going away
void ResetActivation();

// Queue (message_queue.cpp).
void PostFromSystem(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void DropMessagesFor(HWND hwnd);
void ResetQueue();
bool QuitPending();

// Key messages taken from the queue make the state GetKeyState answers with (keyboard.cpp).
void NoteKeyMessage(int vk, bool down);
void ResetSeenKeys();

// Turns termination requests that arrived into close requests (termination_requests.cpp).
void DeliverTerminationRequests();

// Posts one WM_MOUSEMOVE to a top-level window just shown when the pointer is over it.
void MouseMoveIfUnderPointer(HWND hwnd);

}  // namespace winsys
