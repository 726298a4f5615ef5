// What the Windows event source's tests ask of the system and do as its user would, through the
// system's own calls; plain types only, as the tests include the window system's headers.
#pragma once

#include <cstdint>
#include <string>

namespace probe {

using Handle = std::uintptr_t;

struct Facts {
  bool exists;
  bool popup, child, caption, topmost, visible, disabled;
  Handle parent;
  int left, top, width, height;              // the whole window, on the screen
  int clientLeft, clientTop, clientWidth, clientHeight;  // its client area, on the screen
};
Facts FactsOf(Handle window);

// The primary monitor as the system says, and the monitor count.
Facts PrimaryMonitor();
int MonitorCount();

enum class Key { Escape, Left, A, F4, Alt };
// Put into the window's queue as the keyboard driver would (Alt held: a system key).
void PostKey(Handle window, Key key, bool down, bool altHeld);
void PostMove(Handle window, int x, int y);
void PostLeftButton(Handle window, bool down, int x, int y);
void PostClose(Handle window);
// What the system sends a window when the user switches to another program.
void SendProgramDeactivated(Handle window);
// The system asks the window to paint it again, erasing it first.
void Invalidate(Handle window);

// A visible system window of the test's own, with a client area of this size: a host's.
Handle MakeHost(int clientWidth, int clientHeight);
void ResizeHost(Handle host, int clientWidth, int clientHeight);
void Destroy(Handle window);
std::string DecimalId(Handle window);

void Minimize(Handle window);
void Restore(Handle window);

// The pointer's shape the system shows: none (hidden), the arrow, or another.
enum class Shape { None, Arrow, Other };
// Puts the pointer at a screen position; the shape over the window there is asked of it.
void PutPointer(int x, int y);
Shape PointerShape();

}  // namespace probe

namespace probe {
// The user presses and releases a key, and clicks the left button at a screen position, as the
// keyboard and mouse drivers would.
void TypeEscape();
void ClickAt(int x, int y);
}  // namespace probe
