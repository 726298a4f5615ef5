#include "platform/ddraw/sdl/sdl_presenter.h"

#include <cstring>

#include "platform/ddraw/palette_table.h"
#include "platform/win/sdl_window.h"

namespace {

// Sleeps for the whole milliseconds, then spins the rest, so that a wait never ends early.
void WaitUntil(std::uint64_t when) {
  const std::uint64_t now = SDL_GetPerformanceCounter();
  if (when <= now) return;
  SDL_Delay(static_cast<Uint32>((when - now) * 1000 / SDL_GetPerformanceFrequency()));
  while (SDL_GetPerformanceCounter() < when) {
  }
}

}  // namespace

void SdlPresenter::SetWindow(SDL_Window* window, HWND hwnd) {
  if (window != window_ || hwnd != hwnd_) Release();
  window_ = window;
  hwnd_ = hwnd;
}

void SdlPresenter::SetRefreshRate(int perSecond) {
  refreshPeriod_ = SDL_GetPerformanceFrequency() / static_cast<std::uint64_t>(perSecond);
}

bool SdlPresenter::SetPictureSize(DWORD width, DWORD height) {
  if (!Prepare(width, height)) return false;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
  return true;
}

void SdlPresenter::Present(const DisplayFrame& frame) {
  pending_ = false;
  Show(frame);
  // With vsync the present waited for the display already; without it we wait here, so that the
  // frame loop never runs faster than the display refreshes.
  if (lastFlip_ != 0) WaitUntil(lastFlip_ + refreshPeriod_);
  lastFlip_ = SDL_GetPerformanceCounter();
}

void SdlPresenter::PaletteChanged(const DisplayFrame& frame) {
  // Fades change the palette far more often than the display refreshes; one present per refresh
  // shows every step there is time to see. A change that comes too soon is shown with the next
  // one, or at the next vertical-blank wait, or by the next flip.
  const std::uint64_t now = SDL_GetPerformanceCounter();
  if (lastShown_ != 0 && now - lastShown_ < refreshPeriod_) {
    pending_ = true;
    return;
  }
  pending_ = false;
  Show(frame);
}

// The display's refreshes are taken to fall one period apart from the last present on.
void SdlPresenter::WaitForVerticalBlank() {
  const std::uint64_t period = refreshPeriod_;
  const std::uint64_t now = SDL_GetPerformanceCounter();
  const std::uint64_t base = lastShown_ != 0 && lastShown_ <= now ? lastShown_ : now;
  std::uint64_t next = base + ((now - base) / period + 1) * period;
  // Two waits in a row are two refreshes, even when the first one ended a little early.
  if (next <= lastBlank_) next = lastBlank_ + period;
  WaitUntil(next);
  lastBlank_ = next;
  if (pending_) ShowCurrent();
}

bool SdlPresenter::WindowAlive() const {
  return window_ != nullptr && SdlWindowFromHwnd(hwnd_) == window_;
}

// A renderer for the window and a streaming texture of the picture's size, scaled to the screen
// with its aspect ratio kept.
bool SdlPresenter::Prepare(DWORD width, DWORD height) {
  if (!WindowAlive()) return false;
  if (renderer_ == nullptr) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) return false;
  }
  if (texture_ != nullptr && textureWidth_ == width && textureHeight_ == height) return true;
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // The table's words are 0xFFRRGGBB; the texture ignores the top byte and blends nothing.
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                               static_cast<int>(width), static_cast<int>(height));
  if (texture_ == nullptr) return false;
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  // Black until the first flip, should the window be exposed before it.
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
    std::memset(pixels, 0, static_cast<std::size_t>(pitch) * height);
    SDL_UnlockTexture(texture_);
  }
  textureWidth_ = width;
  textureHeight_ = height;
  SDL_RenderSetLogicalSize(renderer_, static_cast<int>(width), static_cast<int>(height));
  return true;
}

void SdlPresenter::Show(const DisplayFrame& frame) {
  if (!Prepare(frame.width, frame.height)) return;
  ArgbTable table;
  BuildArgbTable(frame.entries, table);
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
  ConvertToArgb(frame.pixels, frame.pitch, frame.width, frame.height, table,
                static_cast<std::uint32_t*>(pixels), static_cast<std::size_t>(pitch));
  SDL_UnlockTexture(texture_);
  ShowAgain();
}

void SdlPresenter::ShowCurrent() {
  pending_ = false;
  DisplayFrame frame{};
  if (frameSource_ && frameSource_(frame)) {
    Show(frame);
  } else {
    ShowAgain();
  }
}

// The last converted picture again, with the bars around it.
void SdlPresenter::ShowAgain() {
  if (renderer_ == nullptr || texture_ == nullptr || !WindowAlive()) return;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  lastShown_ = SDL_GetPerformanceCounter();
}

void SdlPresenter::Release() {
  // A destroyed window took its renderer and texture with it: then only our handles go.
  if (WindowAlive()) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  }
  ForgetRenderer();
}

void SdlPresenter::ForgetRenderer() {
  texture_ = nullptr;
  renderer_ = nullptr;
  textureWidth_ = textureHeight_ = 0;
}
