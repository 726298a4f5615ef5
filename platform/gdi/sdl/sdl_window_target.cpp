#include "platform/gdi/sdl/sdl_window_target.h"

#include <SDL.h>

#include "platform/win/sdl_window.h"

namespace gdi {
namespace {

class SdlTarget : public DrawTarget {
 public:
  explicit SdlTarget(SDL_Window* window) : window_(window), surface_(SDL_GetWindowSurface(window)) {}
  int Width() const override { return surface_ != nullptr ? surface_->w : 0; }
  int Height() const override { return surface_ != nullptr ? surface_->h : 0; }
  bool Begin() override {
    if (surface_ == nullptr) return false;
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
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return;
    const Uint32 value = SDL_MapRGB(surface_->format, static_cast<Uint8>(colour >> 16),
                                    static_cast<Uint8>(colour >> 8), static_cast<Uint8>(colour));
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
  bool locked_ = false;
};

}  // namespace

std::unique_ptr<DrawTarget> SdlWindowTarget(HWND hwnd) {
  SDL_Window* window = SdlWindowFromHwnd(hwnd);
  if (window == nullptr) return nullptr;
  return std::make_unique<SdlTarget>(window);
}

}  // namespace gdi
