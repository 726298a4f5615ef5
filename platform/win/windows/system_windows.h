// The system's own windows, as the Windows event source uses them: made, placed, shown and
// destroyed here, and what the system tells of them handed to a Listener. Only plain types pass,
// so that this header goes with the system's headers and with the window system's alike; a
// system handle is a number that only system_windows.cpp turns back into one. Every call comes
// on the window thread, and the Listener is called there while the system dispatches.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/win/monitor_layout.h"

namespace system_windows {

using Handle = std::uintptr_t;  // a system window; 0 is none
using Cursor = std::uintptr_t;  // a system cursor; 0 is none (the pointer hidden)

enum class Button { Left, Right, Middle };

class Listener {
 public:
  virtual ~Listener() = default;
  // A key on the keyboard, in the system's own virtual-key code.
  virtual void Key(int systemKey, int scanCode, bool down, bool repeat, bool altHeld, bool controlHeld) = 0;
  // Pointer positions are the screen's. A move to where the pointer was already is not told.
  virtual void PointerMoved(Handle window, int x, int y) = 0;
  virtual void ButtonChanged(Handle window, Button button, bool down, int x, int y) = 0;
  virtual void Wheel(Handle window, int notches, int x, int y) = 0;
  virtual void Activated(Handle window) = 0;
  // The user went to another program.
  virtual void ProgramDeactivated() = 0;
  // The window's contents were lost and must be shown again (a cover's are black by themselves).
  virtual void Exposed(Handle window) = 0;
  // Whether what the window shows is drawn whole on exposure, so that the system need not fill it
  // black first, which would flicker.
  virtual bool PaintsEverything(Handle window) = 0;
  // The close button, Close from the taskbar, or the system's WM_CLOSE.
  virtual void CloseRequested(Handle window) = 0;
  // The user moved or sized a framed window: its client area on the screen now.
  virtual void ClientChanged(Handle window, ScreenArea client) = 0;
  // The monitors' modes or places changed.
  virtual void DisplayChanged() = 0;
  // The window went without being destroyed here: a child goes with its parent.
  virtual void DestroyedBySystem(Handle window) = 0;
};

// Registers the window class, once; false with the system's reason when it refuses. The listener
// hears of every window made from then on.
bool Start(Listener& listener, std::string& error);

// The monitors as the system lists them; the primary one marked.
std::vector<Monitor> Monitors();

// A borderless, topmost window over `area` for the show, hidden until shown.
Handle CreateScreen(ScreenArea area, std::string& error);
// A borderless, topmost black window over `area` that never takes the keyboard.
Handle CreateCover(ScreenArea area, std::string& error);
struct Frame {
  bool caption;    // else borderless
  bool resizable;
  bool topmost;
};
// A window whose client area lies over `client`.
Handle CreateFramed(const std::string& title, ScreenArea client, Frame frame, std::string& error);
// A child of `parent` filling its client area, which takes no input (the parent's program keeps
// it); `client` is set to where that lies on the screen.
Handle CreateChild(Handle parent, ScreenArea& client, std::string& error);
// The system window behind a window id a host wrote (handles carry 32 bits and widen with their
// sign, as the system passes them between programs).
Handle HandleFromId(std::uint32_t id);

void Show(Handle window, bool shown);
// Brings the window to the front with the keyboard.
void Activate(Handle window);
// Moves and sizes a framed window so that its client area lies over `client`.
void Place(Handle window, ScreenArea client);
void SetTitle(Handle window, const std::string& title);
void Destroy(Handle window);

// A child sized to its parent's client area again where that changed; where it lies on the
// screen now, or nothing once the parent is gone.
std::optional<ScreenArea> FollowParent(Handle child);

// Dispatches what the system queued for the thread's windows.
void Pump();
// Waits at most `timeoutMs` for something to arrive, then dispatches it.
void Wait(unsigned timeoutMs);
// The system's milliseconds since it started.
std::uint64_t Milliseconds();

struct Point {
  int x;
  int y;
};
Point PointerPosition();
bool KeyHeld(int systemKey);

enum class StandardShape { Arrow, Wait, Cross };
Cursor StandardCursor(StandardShape shape);
// A cursor of `width` x `height` RGBA pixels, top row first; 0 when the system cannot make one.
// It lives as long as the program.
Cursor MakeCursor(int width, int height, Point hotSpot, std::span<const std::uint8_t> rgba);
// The pointer's shape over every window made here; 0 hides it there.
void ShowPointer(Cursor cursor);

// What the system says of whether anyone sees the window.
struct Sight {
  bool minimized;
  bool covered;     // other windows hide all of it (where the system lets a program tell)
  bool displayOff;  // the system turned the monitors off
};
Sight SightOf(Handle window);

}  // namespace system_windows
