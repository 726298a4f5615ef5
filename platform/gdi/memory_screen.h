// The screen that contexts draw on when no real window is behind them: the screen's own context,
// the display's device context and the contexts of windows that are only records (the scripted
// event source). Tests read its pixels back. On the palette display each pixel also keeps the
// system palette entry it shows.
#pragma once

#include <vector>

#include "platform/win/wintypes.h"

class MemoryScreen {
 public:
  // Every pixel black (and system entry 0); the size stays until the next reset.
  void Reset(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  // 0x00RRGGBB; 0 outside the screen.
  DWORD Pixel(int x, int y) const;
  // The system palette entry shown there, on the palette display; 0 outside the screen.
  BYTE SystemIndex(int x, int y) const;

  // For the drawing code: a pixel inside the screen.
  void Put(int x, int y, DWORD colour, BYTE systemIndex);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<DWORD> pixels_;
  std::vector<BYTE> indices_;
};

// The one memory screen; 640 x 480 and black until a test resets it.
MemoryScreen& GetMemoryScreen();
