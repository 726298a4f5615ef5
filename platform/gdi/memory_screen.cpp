/*
 * Keeps a picture in memory as two parallel arrays, colours and system entries, and lets drawing
 * targets write into it. A ScreenTarget covers an area given in screen coordinates; its Put takes
 * points relative to that area, drops those off the screen and shifts the rest before handing them
 * to MemoryScreen::Put.
 */
#include "platform/gdi/memory_screen.h"

#include <algorithm>

#include "platform/gdi/screen_target.h"

void MemoryScreen::Reset(int width, int height) {
  width_ = width > 0 ? width : 0;
  height_ = height > 0 ? height : 0;
  pixels_.assign(static_cast<size_t>(width_) * height_, 0);
  indices_.assign(static_cast<size_t>(width_) * height_, 0);
}

DWORD MemoryScreen::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

BYTE MemoryScreen::SystemIndex(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return indices_[static_cast<size_t>(y) * width_ + x];
}

void MemoryScreen::Put(int x, int y, DWORD colour, BYTE systemIndex) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = colour;
  indices_[static_cast<size_t>(y) * width_ + x] = systemIndex;
}

// Allocated once and not deleted, so it can still be used while other static objects are being
// destroyed.
MemoryScreen& GetMemoryScreen() {
  static MemoryScreen* const screen = [] {
    auto* made = new MemoryScreen;
    made->Reset(640, 480);
    return made;
  }();
  return *screen;
}

namespace gdi {

ScreenTarget::ScreenTarget(RECT area) : area_(area) {
  MemoryScreen& screen = GetMemoryScreen();
  // Only the part that lies on the screen can be drawn.
  clipLeft_ = area.left < 0 ? -area.left : 0;
  clipTop_ = area.top < 0 ? -area.top : 0;
  // The limits are in the area's own coordinates: an area from -10 to 100 on a 640-wide screen
  // gives clipLeft_ 10 and clipRight_ 110, so x = 10 lands in screen column 0.
  clipRight_ = std::min<LONG>(area.right, screen.Width()) - area.left;
  clipBottom_ = std::min<LONG>(area.bottom, screen.Height()) - area.top;
}

void ScreenTarget::Put(int x, int y, DWORD colour, BYTE systemIndex) {
  if (x < clipLeft_ || y < clipTop_ || x >= clipRight_ || y >= clipBottom_) return;
  GetMemoryScreen().Put(area_.left + x, area_.top + y, colour, systemIndex);
}

std::unique_ptr<DrawTarget> WholeScreen() {
  const MemoryScreen& screen = GetMemoryScreen();
  return std::make_unique<ScreenTarget>(RECT{0, 0, screen.Width(), screen.Height()});
}

}  // namespace gdi
