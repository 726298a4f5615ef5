// Where user input comes from and where top-level windows live: the seam between the window
// system and the machine. The program installs the SDL source; tests install ScriptedEvents and
// act as the user would, with no display needed. Both turn input into the same messages.
#pragma once

#include <string>

#include "platform/win/messages.h"
#include "platform/win/wintypes.h"

class EventSource {
 public:
  virtual ~EventSource() = default;

  // Turns the input that arrived since the last call into messages (input_router.h).
  virtual void Pump() = 0;
  // Waits at most timeoutMs for input; false when none can ever come.
  virtual bool Wait(DWORD timeoutMs) = 0;
  virtual SIZE ScreenSize() = 0;
  virtual POINT PointerPosition() = 0;
  virtual bool IsKeyDown(int vk) = 0;

  // A top-level window was created: give it its place on the display, or say why not.
  virtual bool AttachWindow(HWND hwnd, std::string& error) = 0;
  // Told after the window's last message, while its handle still answers.
  virtual void DetachWindow(HWND hwnd) = 0;
  virtual void WindowShown(HWND hwnd, bool shown) = 0;
  virtual void WindowMoved(HWND hwnd) = 0;
  virtual void WindowTextChanged(HWND hwnd) = 0;
  // The window became the active one: bring it to the front with the keyboard.
  virtual void WindowActivated(HWND hwnd) = 0;
  // The pointer's shape changed; null or not visible: the pointer is hidden.
  virtual void CursorChanged(HCURSOR cursor, bool visible) = 0;
  // Whether anyone can see what the window shows (window_sight.h); a source that cannot tell says
  // yes.
  virtual bool WindowSeen(HWND /*hwnd*/) { return true; }
};

// Installs a source; null puts the default back (windows only as records, no input). A window
// belongs to the source it was made with: windows still open are forgotten, without a message,
// since the objects behind their procedures may already be gone; the queue starts empty.
void SetEventSource(EventSource* source);
EventSource& CurrentEventSource();

// The program's source: SDL windows and SDL input. The SDL video system starts with the first
// window or the first question about the screen; without a display, windows cannot be created.
void UseSdlEventSource();
// The Windows source: each top-level window is a window of the system's own; one that covers the
// screen covers every monitor (the show on the primary, the others black), and after
// LendHostWindow the next one is drawn as a child of the window lent instead.
void UseWindowsEventSource();
// Whether the program's windows belong on a Wayland compositor of their own rather than on X:
// WAYLAND_DISPLAY names one, SDL_VIDEODRIVER asks for no other, and no host lends an X window.
bool WaylandSessionOffered();
// The Wayland source: a window that covers the screen covers every output (the show on the one
// the user is on, the others black), any other window is a toplevel; the compositor is connected
// to with the first window or the first question about the screen.
void UseWaylandEventSource();

enum class MouseButton { Left, Right, Middle };

// The test source. While it lives it is the installed source, over a window system that starts
// empty; at its end the windows still open are forgotten, the queue is emptied and the previous
// source comes back. Input goes into the queue at once, as the SDL source would put it there.
class ScriptedEvents : public EventSource {
 public:
  ScriptedEvents();
  ~ScriptedEvents() override;
  ScriptedEvents(const ScriptedEvents&) = delete;
  ScriptedEvents& operator=(const ScriptedEvents&) = delete;

  void SetScreenSize(int width, int height);
  // Puts the pointer somewhere without any window seeing it move (where it rests at start-up).
  void SetPointer(int x, int y);
  // The user moves the pointer to a screen position: the window under it gets WM_MOUSEMOVE.
  void MoveMouse(int x, int y);
  void PressButton(MouseButton button);
  void ReleaseButton(MouseButton button);
  // Key presses go to the window with the focus (the active one when none has it); a key pressed
  // while VK_MENU is held, VK_MENU itself and VK_F10 arrive as WM_SYSKEYDOWN.
  void PressKey(int vk);
  void ReleaseKey(int vk);
  void TypeKey(int vk);  // press and release
  // The user switches to another program: the active window loses activation.
  void SwitchAway();
  // The user comes back to one of this program's windows.
  void SwitchTo(HWND hwnd);
  // The window's contents were lost on the screen: the paint handler runs, a paint is requested.
  void Expose(HWND hwnd);
  // The desktop's close button of the window.
  void Close(HWND hwnd);
  // Without a display, creating a top-level window fails with this reason.
  void SetDisplayMissing(bool missing);
  // The monitors go to sleep or the program's windows are covered (false), or the user can see
  // them again (true).
  void SetWindowsSeen(bool seen) { seen_ = seen; }

  // The pointer as the user sees it over the windows: its shape and whether it is drawn.
  HCURSOR ShownCursor() const { return cursor_; }
  bool CursorShown() const { return cursorVisible_ && cursor_ != nullptr; }

  void Pump() override {}
  bool Wait(DWORD) override { return false; }
  SIZE ScreenSize() override { return screen_; }
  POINT PointerPosition() override { return pointer_; }
  bool IsKeyDown(int vk) override;
  bool AttachWindow(HWND hwnd, std::string& error) override;
  void DetachWindow(HWND) override {}
  void WindowShown(HWND, bool) override {}
  void WindowMoved(HWND) override {}
  void WindowTextChanged(HWND) override {}
  void WindowActivated(HWND) override {}
  void CursorChanged(HCURSOR cursor, bool visible) override;
  bool WindowSeen(HWND) override { return seen_; }

 private:
  void Button(MouseButton button, bool down);
  void Key(int vk, bool down);

  EventSource& previous_;
  SIZE screen_{800, 600};
  POINT pointer_{0, 0};
  bool keys_[256] = {};
  bool displayMissing_ = false;
  bool seen_ = true;
  HCURSOR cursor_ = nullptr;
  bool cursorVisible_ = true;
};

// A plain message loop for tests: takes, translates and dispatches up to `turns` messages and stops
// early when the queue is empty or at WM_QUIT (which is taken).
struct LoopTurns {
  int dispatched = 0;
  bool quit = false;
  int exitCode = 0;
};
LoopTurns RunMessageLoopTurns(int turns);
