#include "platform/gdi/window_target.h"

#include <SDL.h>

#include "platform/win/sdl_window.h"
#include "platform/win/window.h"

namespace gdi {
namespace {

// The client area of a window on the SDL window of its top-level window: a child window draws at
// its place in that one, clipped to its own size.
class SdlTarget : public DrawTarget {
 public:
  SdlTarget(SDL_Window* window, POINT origin, SIZE size)
      : window_(window), surface_(SDL_GetWindowSurface(window)), origin_(origin), size_(size) {}
  int Width() const override { return size_.cx; }
  int Height() const override { return size_.cy; }
  bool Begin() override {
    if (surface_ == nullptr) return false;
    // A surface that needs no lock counts as locked too, so that End presents it; after a failed
    // lock End does nothing.
    locked_ = !SDL_MUSTLOCK(surface_) || SDL_LockSurface(surface_) == 0;
    return locked_;
  }
  void End() override {
    if (!locked_) return;
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    SDL_UpdateWindowSurface(window_);
    locked_ = false;
  }
  void Put(int x, int y, DWORD colour, BYTE) override {
    // The client size is tested before the offset is added: a child 100 wide placed at 40 must not
    // paint its x = 100, although 140 may lie on the surface. The second test keeps the write
    // inside the surface's memory.
    if (x < 0 || y < 0 || x >= size_.cx || y >= size_.cy) return;
    x += origin_.x;
    y += origin_.y;
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return;
    const Uint32 value = SDL_MapRGB(surface_->format, static_cast<Uint8>(colour >> 16),
                                    static_cast<Uint8>(colour >> 8), static_cast<Uint8>(colour));
    // The pitch counts bytes, so the row is found on a byte pointer before the cast to the pixel
    // type.
    auto* row = static_cast<Uint8*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
    switch (surface_->format->BytesPerPixel) {
      case 4: reinterpret_cast<Uint32*>(row)[x] = value; break;
      case 2: reinterpret_cast<Uint16*>(row)[x] = static_cast<Uint16>(value); break;
      default: break;  // the window surfaces SDL makes are 32 or 16 bits per pixel
    }
  }

 private:
  SDL_Window* window_;
  SDL_Surface* surface_;
  POINT origin_;
  SIZE size_;
  bool locked_ = false;
};

}  // namespace

std::unique_ptr<DrawTarget> DisplayWindowTarget(HWND hwnd) {
  SDL_Window* window = SdlWindowFromHwnd(hwnd);
  if (window == nullptr) return nullptr;
  const ClientPlace place = ClientPlaceInTopLevel(hwnd);
  return std::make_unique<SdlTarget>(window, place.offset, place.size);
}

}  // namespace gdi
