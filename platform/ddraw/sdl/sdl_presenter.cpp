#include "platform/ddraw/sdl/sdl_presenter.h"

#include <cstdlib>
#include <cstring>

#include "platform/ddraw/sdl/hardware_renderer.h"
#include "platform/win/sdl_window.h"

namespace {

// Pixels we can write as they come from the palette table: 32-bit words with red, green and blue
// where the table has them, the top byte unused or opaque.
bool TakesTablePixels(Uint32 format) {
  return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
}

}  // namespace

void SdlPresenter::SetWindow(SDL_Window* window, HWND hwnd) {
  if (window != window_ || hwnd != hwnd_) Release();
  window_ = window;
  hwnd_ = hwnd;
}

bool SdlPresenter::SetPictureSize(DWORD width, DWORD height) {
  if (!Prepare(width, height)) return false;
  if (path_ == PresentPath::kTexture) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
    return true;
  }
  scaler_.reset();  // the bars go with the black
  if (path_ == PresentPath::kSharedImage) {
    shared_->FillAround(0, 0, 0, 0);
    return true;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return false;
  if (SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0)) != 0) return false;
  SDL_UpdateWindowSurface(window_);
  return true;
}

void SdlPresenter::Present(const DisplayFrame& frame) {
  Show(frame);
  // With vsync the present waited for a refresh already; the pacer sleeps until the frame's last
  // refresh is over.
  pacer_.Flipped();
}

void SdlPresenter::PaletteChanged(const DisplayFrame& frame) {
  if (pacer_.ShowsPaletteChangeNow()) Show(frame);
}

void SdlPresenter::WaitForVerticalBlank() {
  if (pacer_.WaitForVerticalBlank()) ShowCurrent();
}

bool SdlPresenter::WindowAlive() const {
  return window_ != nullptr && SdlWindowFromHwnd(hwnd_) == window_;
}

bool SdlPresenter::Prepare(DWORD width, DWORD height) {
  if (!WindowAlive()) return false;
  if (!path_) {
    const PresentPathFacts facts{std::getenv(kPresentPathVariable), HasHardwareRenderer(window_),
                                 TakesTablePixels(SDL_GetWindowPixelFormat(window_)), [this] {
                                   shared_ = XSharedImages::ForWindow(window_);
                                   return shared_ != nullptr;
                                 }};
    path_ = ChoosePresentPath(facts);
  }
  return path_ == PresentPath::kTexture ? PrepareTexture(width, height) : true;
}

// A renderer for the window and a streaming texture of the picture's size, scaled to the screen
// with its aspect ratio kept.
bool SdlPresenter::PrepareTexture(DWORD width, DWORD height) {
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
  converter_.SetEntries(frame.entries);
  switch (*path_) {
    case PresentPath::kTexture:
      ShowOnTexture(frame);
      break;
    case PresentPath::kWindowSurface:
      ShowOnSurface(frame);
      break;
    case PresentPath::kSharedImage:
      ShowOnSharedImage(frame);
      break;
  }
}

void SdlPresenter::ShowOnTexture(const DisplayFrame& frame) {
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
  converter_.Convert(frame.pixels, frame.pitch, frame.width, frame.height, static_cast<std::uint32_t*>(pixels),
                     static_cast<std::size_t>(pitch));
  SDL_UnlockTexture(texture_);
  ShowAgain();
}

void SdlPresenter::ShowOnSurface(const DisplayFrame& frame) {
  // The window's pixels are made anew when its size changes, and then hold no bars.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
  const auto pitch = static_cast<std::size_t>(surface->pitch);
  const int width = static_cast<int>(frame.width);
  const int height = static_cast<int>(frame.height);
  if (!scaler_ || barsDrawnOn_ != surface->pixels || !scaler_->Fits(width, height, surface->w, surface->h)) {
    scaler_.emplace(width, height, surface->w, surface->h);
    scaler_->DrawBars(pixels, pitch);
    barsDrawnOn_ = surface->pixels;
    wholeWindowDue_ = true;
  }
  scaler_->DrawPicture(converter_, frame.pixels, frame.pitch, pixels, pitch);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (wholeWindowDue_) {
    SDL_UpdateWindowSurface(window_);
    wholeWindowDue_ = false;
  } else {
    const PicturePlace& place = scaler_->Place();
    const SDL_Rect picture{place.x, place.y, place.width, place.height};
    SDL_UpdateWindowSurfaceRects(window_, &picture, 1);
  }
  pacer_.Shown();
}

void SdlPresenter::ShowOnSharedImage(const DisplayFrame& frame) {
  int windowWidth = 0;
  int windowHeight = 0;
  bool exposed = false;
  shared_->Watch(windowWidth, windowHeight, exposed);
  if (exposed) wholeWindowDue_ = true;
  const int width = static_cast<int>(frame.width);
  const int height = static_cast<int>(frame.height);
  if (!scaler_ || !scaler_->Fits(width, height, windowWidth, windowHeight)) {
    scaler_.emplace(width, height, windowWidth, windowHeight);
    wholeWindowDue_ = true;
  }
  const PicturePlace& place = scaler_->Place();
  if (wholeWindowDue_) {
    shared_->FillAround(place.x, place.y, place.width, place.height);
    wholeWindowDue_ = false;
  }
  const XSharedImages::Image image = shared_->Next(place.width, place.height);
  if (image.pixels == nullptr) return;
  scaler_->DrawPlace(converter_, frame.pixels, frame.pitch, image.pixels, image.pitch);
  shared_->Put(place.x, place.y);
  pacer_.Shown();
}

void SdlPresenter::ShowCurrent() {
  pacer_.TakeHeld();
  // Called when the window was exposed, too: the screen lost the bars as well as the picture.
  wholeWindowDue_ = true;
  DisplayFrame frame{};
  if (frameSource_ && frameSource_(frame)) {
    Show(frame);
  } else {
    ShowAgain();
  }
}

// The last picture again, with the bars around it.
void SdlPresenter::ShowAgain() {
  if (!WindowAlive()) return;
  if (path_ == PresentPath::kWindowSurface) {
    if (!scaler_) return;
    SDL_UpdateWindowSurface(window_);
    wholeWindowDue_ = false;
  } else if (path_ == PresentPath::kSharedImage) {
    if (!scaler_) return;
    const PicturePlace& place = scaler_->Place();
    shared_->FillAround(place.x, place.y, place.width, place.height);
    shared_->PutAgain();
    wholeWindowDue_ = false;
  } else {
    if (renderer_ == nullptr || texture_ == nullptr) return;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }
  pacer_.Shown();
}

void SdlPresenter::Release() {
  // A destroyed window took its renderer and texture with it: then only our handles go.
  if (WindowAlive()) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  }
  texture_ = nullptr;
  renderer_ = nullptr;
  textureWidth_ = textureHeight_ = 0;
  scaler_.reset();
  shared_.reset();
  barsDrawnOn_ = nullptr;
  path_.reset();
}
