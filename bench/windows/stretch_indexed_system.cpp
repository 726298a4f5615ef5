/*
 * Draws an indexed picture into a window through GDI alone, paints a window black and reads the
 * process's CPU time. The functions share no state, and the two that draw give their device
 * context back before they return.
 */
#include "bench/windows/stretch_indexed_system.h"

#include <windows.h>

#include <cstring>

void StretchIndexedPicture(std::uintptr_t window, const std::uint8_t* pixels, int width, int height, int pitch,
                           const std::uint32_t* colours, int x, int y, int placeWidth, int placeHeight) {
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
  } info{};
  info.header.biSize = sizeof info.header;
  info.header.biWidth = pitch;  // rows of a DIB are as long as its width, padded to 4 bytes
  // A negative height tells GDI that the first row in memory is the top one; a positive one would
  // turn the picture upside down.
  info.header.biHeight = -height;
  info.header.biPlanes = 1;
  info.header.biBitCount = 8;
  info.header.biCompression = BI_RGB;
  info.header.biClrUsed = 256;
  std::memcpy(info.colours, colours, sizeof info.colours);  // 0x00RRGGBB is blue, green, red, 0
  HWND hwnd = reinterpret_cast<HWND>(window);
  HDC dc = GetDC(hwnd);
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchDIBits(dc, x, y, placeWidth, placeHeight, 0, 0, width, height, pixels,
                reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCCOPY);
  ReleaseDC(hwnd, dc);
}

void BlackenWindow(std::uintptr_t window) {
  HWND hwnd = reinterpret_cast<HWND>(window);
  RECT client{};
  GetClientRect(hwnd, &client);
  HDC dc = GetDC(hwnd);
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(hwnd, dc);
}

double ProcessSeconds() {
  FILETIME created, ended, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
  auto seconds = [](const FILETIME& t) {
    // A FILETIME counts steps of 100 nanoseconds in two 32-bit halves, so 10,000,000 steps make 1
    // second.
    return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) * 1e-7;
  };
  return seconds(kernel) + seconds(user);
}
