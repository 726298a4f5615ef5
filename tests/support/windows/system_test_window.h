// A real window of the system's for tests on Windows that draw into one and read back what it
// shows. Plain types only, so that tests built on the stand-ins include it too.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class SystemTestWindow {
 public:
  // A visible, topmost window without a frame whose client area is width x height, at the
  // screen's top-left corner.
  SystemTestWindow(int width, int height);
  ~SystemTestWindow();
  SystemTestWindow(const SystemTestWindow&) = delete;
  SystemTestWindow& operator=(const SystemTestWindow&) = delete;

  // The window's handle as a number; 0 when it could not be made.
  std::uintptr_t Handle() const;
  void Resize(int width, int height);
  // Handles the messages waiting for the window's thread.
  void Pump();
  // Called for each WM_PAINT, before the window is validated.
  void OnPaint(std::function<void()> paint);
  std::vector<std::uint32_t> ClientPixels(int width, int height) const;
  void ScribbleAndExpose(std::uint32_t colour);

 private:
  void* window_ = nullptr;
};

// The width x height pixels from (left, top) of a system window's client area as it shows them
// (window 0: of the screen), 0x00RRGGBB, row after row.
std::vector<std::uint32_t> SystemWindowPixels(std::uintptr_t window, int width, int height, int left = 0,
                                              int top = 0);
// Fills the window's client area with the colour (0x00RRGGBB) behind its back and then
// invalidates it, as when another window that lay over it goes, and has it painted again.
void ScribbleAndExposeSystemWindow(std::uintptr_t window, std::uint32_t colour);
