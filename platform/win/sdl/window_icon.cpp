/*
 * Gives a window its icon in two steps: one picture through SDL, then, on X with several sizes at
 * hand, the whole list as a window property.
 */
#include "platform/win/sdl/window_icon.h"

#include <X11/Xatom.h>

#include <vector>

#include "platform/win/sdl/x_window.h"

namespace {

// Each picture as its width, its height and then its pixels, one 0xAARRGGBB value each, in the
// longs that Xlib takes for a property of 32-bit items.
std::vector<unsigned long> IconProperty(const std::vector<winsys::IconObject::Picture>& pictures) {
  std::vector<unsigned long> items;
  for (const auto& p : pictures) {
    items.push_back(static_cast<unsigned long>(p.width));
    items.push_back(static_cast<unsigned long>(p.height));
    for (std::size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
      // The bytes lie as R, G, B, A: 11 22 33 FF (hex) becomes 0xFF112233.
      items.push_back(static_cast<unsigned long>(p.rgba[i + 3]) << 24 | static_cast<unsigned long>(p.rgba[i]) << 16 |
                      static_cast<unsigned long>(p.rgba[i + 1]) << 8 | p.rgba[i + 2]);
    }
  }
  return items;
}

}  // namespace

IconSurface SurfaceOf(const winsys::IconObject& icon) {
  // The surface borrows the icon's pixels, so the icon must outlive it.
  return IconSurface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<BYTE*>(icon.rgba.data()), icon.width, icon.height,
                                                        32, icon.width * 4, SDL_PIXELFORMAT_RGBA32));
}

void SetWindowIcon(SDL_Window* window, const winsys::IconObject& icon) {
  if (icon.rgba.empty()) return;
  if (IconSurface surface = SurfaceOf(icon)) SDL_SetWindowIcon(window, surface.get());
  Display* display = nullptr;
  Window xwindow = 0;
  // A single size is already served by the SDL call above.
  if (icon.sizes.size() < 2 || !OnX() || !XWindowOf(window, display, xwindow)) return;
  const std::vector<unsigned long> items = IconProperty(icon.sizes);
  // This comes after SDL_SetWindowIcon because SDL writes the same property on X, and the later
  // write stays.
  XChangeProperty(display, xwindow, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(items.data()), static_cast<int>(items.size()));
  XFlush(display);
}
