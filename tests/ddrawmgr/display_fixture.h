// A display manager on the memory display, with the manual clock and a resource module of the
// test's own pictures.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "ddrawmgr/ddrawmgr.h"
#include "platform/ddraw/memory/memory_ddraw.h"
#include "platform/win/clock.h"
#include "platform/win/resources.h"

constexpr DWORD kShowLevel = DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN;

HWND TestWindow();
// The memory display with rows 12 bytes longer than their width.
MemoryDirectDrawOptions PitchedDisplay();

class DisplayTest : public ::testing::Test {
 protected:
  explicit DisplayTest(MemoryDirectDrawOptions options = {});
  ~DisplayTest() override;

  // Init as the show calls it; fails the test when it does not succeed.
  void InitShowDisplay();
  // An off-screen surface of that size, every pixel `fill`, owned by the test.
  std::unique_ptr<CDirBitmap> Blank(int width, int height, BYTE fill = 0);
  // A bitmap resource of the program made of these stored rows (bottom row first).
  void AddBitmap(const char* name, int width, int height, const std::vector<BYTE>& rows);

  ManualClock clock;
  MemoryDirectDraw& display;
  ResourceModule resources;
  DirectDrawMgr manager;
};

// The pixels row by row, width bytes each, top row first.
std::vector<BYTE> PixelsOf(CDirSurface& surface);
// TRUE when every byte between a row's width and the pitch still holds the memory display's gap
// byte.
bool GapsUntouched(CDirSurface& surface);
