/*
 * Wraps the display mode query, the compositor wait and a window's off-screen bitmap. Callers ask
 * ClientSize for the size, write into the pixels Image returns, then call Put to copy a rectangle
 * to the window. The bitmap is kept until another size is asked for or the object is destroyed.
 */
#include "platform/ddraw/windows/window_image_system.h"

#include <windows.h>
#include <dwmapi.h>

namespace windows_display {

MonitorMode PrimaryMonitorMode() {
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  if (EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode)) {
    // 0 and 1 stand for the hardware's default rate, which the system does not name.
    const int rate = mode.dmDisplayFrequency > 1 ? static_cast<int>(mode.dmDisplayFrequency) : 0;
    return {static_cast<int>(mode.dmPelsWidth), static_cast<int>(mode.dmPelsHeight), rate};
  }
  return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), 0};
}

bool WaitForComposedRefresh() {
  BOOL composed = FALSE;
  // Each step runs only if the one before succeeded, so DwmFlush blocks only on a composed
  // desktop.
  return SUCCEEDED(DwmIsCompositionEnabled(&composed)) && composed && SUCCEEDED(DwmFlush());
}

struct WindowImage::System {
  HWND window = nullptr;
  HDC memory = nullptr;  // holds the image
  HBITMAP image = nullptr;
  HGDIOBJ previous = nullptr;
  void* bits = nullptr;
  int width = 0;
  int height = 0;

  void Drop() {
    if (memory != nullptr) {
      // A bitmap cannot be deleted while it is selected into a device context, so the earlier one
      // goes back first.
      SelectObject(memory, previous);
      DeleteDC(memory);
    }
    if (image != nullptr) DeleteObject(image);
    memory = nullptr;
    image = nullptr;
    bits = nullptr;
    width = height = 0;
  }
};

WindowImage::WindowImage(std::uintptr_t window) : system_(new System) {
  system_->window = reinterpret_cast<HWND>(window);
}

// System has no destructor of its own, so its GDI objects must be dropped before the unique_ptr
// deletes it.
WindowImage::~WindowImage() { system_->Drop(); }

bool WindowImage::ClientSize(int& width, int& height) const {
  RECT client{};
  if (!IsWindow(system_->window) || !GetClientRect(system_->window, &client)) return false;
  width = client.right - client.left;
  height = client.bottom - client.top;
  return true;
}

WindowImage::Pixels WindowImage::Image(int width, int height) {
  System& s = *system_;
  // Rows of 32-bit pixels need no padding: 800 pixels take 3200 bytes.
  const std::size_t pitch = static_cast<std::size_t>(width) * 4;
  if (s.bits != nullptr && s.width == width && s.height == height) {
    return {static_cast<std::uint32_t*>(s.bits), pitch, false};
  }
  // Comes before the size check, so a window shrunk to nothing frees its bitmap and gets a fresh
  // one when it grows again.
  s.Drop();
  if (width <= 0 || height <= 0) return {nullptr, 0, false};
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down: row 0 first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  s.image = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &s.bits, nullptr, 0);
  s.memory = s.image != nullptr ? CreateCompatibleDC(nullptr) : nullptr;
  if (s.memory == nullptr) {
    // Clears bits too, so the next call cannot mistake a half-made image for a usable one.
    s.Drop();
    return {nullptr, 0, false};
  }
  s.previous = SelectObject(s.memory, s.image);
  s.width = width;
  s.height = height;
  return {static_cast<std::uint32_t*>(s.bits), pitch, true};
}

void WindowImage::Put(int x, int y, int width, int height) {
  System& s = *system_;
  if (s.memory == nullptr || !IsWindow(s.window)) return;
  HDC window = GetDC(s.window);
  if (window == nullptr) return;
  BitBlt(window, x, y, width, height, s.memory, x, y, SRCCOPY);
  ReleaseDC(s.window, window);
}

}  // namespace windows_display
