// What the Windows display asks of the system, in plain types (this header names neither the
// system's headers nor the stand-ins): the primary monitor's mode, the compositor's refresh, and a
// system window's pixels as an image of its client area that GDI puts on the screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace windows_display {

struct MonitorMode {
  int width;
  int height;
  int refreshRate;  // per second; 0 when the system does not say
};

// The primary monitor's size and refresh rate as the desktop has them now.
MonitorMode PrimaryMonitorMode();

// Waits for the compositor's next refresh and answers true; false at once where the desktop is
// not composed.
bool WaitForComposedRefresh();

// The client area of a system window as a 32-bit top-down image (0x00RRGGBB words) that stays
// with us between frames, so that what lies outside the picture is written and put only when it
// has to be.
class WindowImage {
 public:
  // For the window given by its handle's value.
  explicit WindowImage(std::uintptr_t window);
  ~WindowImage();
  WindowImage(const WindowImage&) = delete;
  WindowImage& operator=(const WindowImage&) = delete;

  // The window's client area now, in pixels; false when the window is gone.
  bool ClientSize(int& width, int& height) const;

  struct Pixels {
    std::uint32_t* pixels;  // null when no image could be made
    std::size_t pitch;      // bytes from one row to the next
    bool fresh;             // made just now: nothing of it is written yet
  };
  // The image, width x height pixels; made anew when the size is another.
  Pixels Image(int width, int height);
  // Puts the rectangle at (x, y) of the image at the same place in the window.
  void Put(int x, int y, int width, int height);

 private:
  struct System;
  std::unique_ptr<System> system_;
};

}  // namespace windows_display
