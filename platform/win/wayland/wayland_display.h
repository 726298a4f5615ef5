// The connection to a Wayland compositor and the program's surfaces on it, in plain terms: no
// protocol type and none of the window system's own appears here, so that the window system and
// the display backend reach the compositor only through this header.
//
// A cover is what a full-screen window is on Wayland: one surface per output, the show on the one
// the compositor picks for a new surface (the output the user is on), black on every other, with
// outputs that come and go while it lives covered or let go. Where the compositor offers the
// layer shell the surfaces lie on its overlay layer with the keyboard taken; elsewhere each is a
// full-screen toplevel. A hosted cover is one surface on the background layer of the output the
// compositor gives it, taking no input. A window is a plain toplevel of its own size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// What the compositor says of the user's input and of the program's surfaces. Positions are in a
// cover's or window's logical coordinates (those of the surface the show is on, for a cover).
// Called only from inside Dispatch and Wait and a sheet's waits.
class WaylandInputSink {
 public:
  enum class Button { kLeft, kRight, kMiddle };
  virtual ~WaylandInputSink() = default;
  // The pointer entered one of the surfaces (`entered`), or moved over it.
  virtual void PointerAt(int id, int x, int y, bool entered) = 0;
  virtual void ButtonChanged(int id, Button button, bool down) = 0;
  virtual void Wheel(int id, int notches) = 0;
  virtual void KeyboardEntered(int id) = 0;
  virtual void KeyboardLeft(int id) = 0;
  // A key as the keyboard's layout gives it (an XKB keysym), with the evdev code of the key.
  virtual void Key(std::uint32_t keysym, std::uint32_t code, bool down, bool altHeld, bool controlHeld) = 0;
  // The compositor will not show the surface (the show's) again, or its close button was pressed.
  virtual void Closed(int id) = 0;
  virtual void Resized(int id, int width, int height) = 0;
  // The compositor is gone: nothing more will come.
  virtual void Gone() = 0;
};

// The surface one cover or window shows its pictures on, drawn through shm buffers at the
// surface's real pixel size (the output's scale, fractional where the compositor offers it).
class WaylandCanvas {
 public:
  struct Buffer {
    std::uint32_t* pixels;  // XRGB words
    std::size_t pitch;      // bytes
    int width;
    int height;
    // Left as the drawer sets it: which layout the buffer's pixels hold (bars drawn for), since
    // the buffers take turns and each must be drawn whole once for a layout. 0 when new.
    std::uint64_t* layout;
  };
  virtual ~WaylandCanvas() = default;
  // A buffer to draw into at the surface's pixel size, free of the compositor; false while the
  // surface has no size yet or the compositor is gone.
  virtual bool NextBuffer(Buffer& out) = 0;
  // Shows the buffer NextBuffer gave, with the compositor told that only this rectangle changed
  // (pixels), and asks to hear when the next picture is due.
  virtual void Commit(int x, int y, int width, int height) = 0;
  // Asks to hear of the next refresh with the picture as it is (a commit without a new buffer),
  // for a picture that stays on for more than one refresh.
  virtual void RequestFrame() = 0;
  // Waits until the compositor says the next picture is due after the last commit, or until the
  // deadline (monotonic nanoseconds) passes: false then. At once when no commit waits.
  virtual bool WaitForFrame(std::uint64_t deadline) = 0;
  virtual bool FrameDue() const = 0;
  // The refresh of the output the surface is on, in millihertz; 0 while not known.
  virtual int RefreshMilliHz() const = 0;
};

class WaylandDisplay {
 public:
  // Connects to the compositor WAYLAND_DISPLAY names; null with a reason when it cannot.
  static std::unique_ptr<WaylandDisplay> Connect(std::string& error);
  virtual ~WaylandDisplay() = default;

  virtual void SetInputSink(WaylandInputSink* sink) = 0;
  // The logical size of the output a new cover would show on, as far as can be told before one
  // is made (the first output's).
  virtual void ScreenSize(int& width, int& height) = 0;
  virtual bool HasSeat() const = 0;

  // A cover (see above) or a window; 0 with a reason when it cannot be made. Nothing is on the
  // screen until Map.
  virtual int CreateCover(bool hosted, std::string& error) = 0;
  virtual int CreateWindow(const std::string& title, int width, int height, std::string& error) = 0;
  // Puts it on the screen, black until drawn, and waits until the compositor has placed it.
  virtual void Map(int id) = 0;
  virtual void Destroy(int id) = 0;
  // Where its pictures go; null for an unknown id.
  virtual WaylandCanvas* CanvasOf(int id) = 0;
  // A window's title as the desktop shows it; nothing for a cover.
  virtual void SetTitle(int id, const std::string& title) = 0;
  // Whether the pointer is drawn over the program's surfaces.
  virtual void ShowPointer(bool shown) = 0;

  // Handles what the compositor sent, without waiting. False once it is gone.
  virtual bool Dispatch() = 0;
  // Waits up to timeoutMs for the compositor or for `otherFd` (-1: none) to become readable,
  // handling what came. False once the compositor is gone.
  virtual bool Wait(int timeoutMs, int otherFd) = 0;
  // Which compositor this is, as WAYLAND_DISPLAY names it (for per-display locks).
  virtual const std::string& Name() const = 0;
};
