// The other way to put the picture into a system window on Windows, for the present benchmark:
// GDI scales and converts the 8-bit picture itself, through its colour table (StretchDIBits of an
// 8-bit DIB). Plain types only.
#pragma once

#include <cstdint>

// Draws the top-down picture (width x height indices, rows pitch bytes apart, colours 0x00RRGGBB)
// stretched into the rectangle of the window's client area.
void StretchIndexedPicture(std::uintptr_t window, const std::uint8_t* pixels, int width, int height, int pitch,
                           const std::uint32_t* colours, int x, int y, int placeWidth, int placeHeight);
// Fills the window's client area black.
void BlackenWindow(std::uintptr_t window);
// CPU time this process has used so far, user and kernel, in seconds.
double ProcessSeconds();
