// A window of another program on the X display, as a screen-saver host lends one: made, resized,
// scribbled over and exposed from a connection of its own, for tests of what is drawn into it.
#pragma once

#include <cstdint>

class HostXWindow {
 public:
  // Mapped at the top-left of the screen; id() is 0 when there is no X display.
  HostXWindow(int width, int height);
  ~HostXWindow();
  HostXWindow(const HostXWindow&) = delete;
  HostXWindow& operator=(const HostXWindow&) = delete;

  std::uint32_t id() const { return window_; }
  void Resize(int width, int height);
  // Fills the whole window with one colour (0xRRGGBB), as another program drawing over it would,
  // then has the server tell the window it was exposed.
  void ScribbleAndExpose(std::uint32_t colour);

 private:
  void* display_ = nullptr;
  std::uint32_t window_ = 0;
};
