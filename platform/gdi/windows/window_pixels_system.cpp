/*
 * Shows a block of pixels in a system window by way of an off-screen 32-bit bitmap of the same
 * size. The caller's rows are merged into the bitmap in memory, then one BitBlt carries the whole
 * rectangle to the window. The GDI handles made on the way are given back at the end.
 */
#include "platform/gdi/windows/window_pixels_system.h"

#include <windows.h>

namespace windows_drawing {

void PutPixels(std::uintptr_t window, int x, int y, int width, int height, const std::uint32_t* pixels,
               std::size_t pitch, const std::uint8_t* written) {
  HWND hwnd = reinterpret_cast<HWND>(window);
  if (width <= 0 || height <= 0 || !IsWindow(hwnd)) return;
  HDC screen = GetDC(hwnd);
  if (screen == nullptr) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down, as our rows are
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP image = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC memory = image != nullptr ? CreateCompatibleDC(screen) : nullptr;
  if (memory != nullptr) {
    HGDIOBJ previous = SelectObject(memory, image);
    // The pixels not drawn are the window's own: read first, then ours over them.
    if (written != nullptr) {
      BitBlt(memory, 0, 0, width, height, screen, x, y, SRCCOPY);
      GdiFlush();  // the processor reads what GDI wrote
    }
    auto* out = static_cast<std::uint32_t*>(bits);
    for (int row = 0; row < height; ++row) {
      const std::uint32_t* in = pixels + static_cast<std::size_t>(row) * pitch;
      const std::uint8_t* mask = written != nullptr ? written + static_cast<std::size_t>(row) * pitch : nullptr;
      // Rows of a 32-bit DIB need no padding, so the bitmap steps by width while the input steps
      // by pitch, which can be larger.
      std::uint32_t* line = out + static_cast<std::size_t>(row) * width;
      for (int column = 0; column < width; ++column) {
        if (mask == nullptr || mask[column] != 0) line[column] = in[column];
      }
    }
    BitBlt(screen, x, y, width, height, memory, 0, 0, SRCCOPY);
    // GDI does not delete a bitmap that is still selected into a context, so the previous one goes
    // back first.
    SelectObject(memory, previous);
    DeleteDC(memory);
  }
  if (image != nullptr) DeleteObject(image);
  ReleaseDC(hwnd, screen);
}

}  // namespace windows_drawing
