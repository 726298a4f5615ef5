// Drawing on a system window's client area on Windows, in plain types (this header names neither
// the system's headers nor the stand-ins).
#pragma once

#include <cstddef>
#include <cstdint>

namespace windows_drawing {

// Sets the pixels of the rectangle at (x, y) of width x height in the client area of the window
// (given by its handle's value) from `pixels` (0x00RRGGBB, rows `pitch` pixels apart), where
// `written` (one byte per pixel, the same rows) is not 0; the others keep what the window shows.
// A null `written` sets every pixel. What lies outside the client area is left out.
void PutPixels(std::uintptr_t window, int x, int y, int width, int height, const std::uint32_t* pixels,
               std::size_t pitch, const std::uint8_t* written);

}  // namespace windows_drawing
