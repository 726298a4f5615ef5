// How the SDL display shows its frames: each flip and each change of the shown palette converts
// the 8-bit front buffer through the palette into the window, scaled to it with the picture's
// aspect ratio kept, crisp (nearest) pixels and black bars. With a renderer on graphics hardware
// the frame goes to a streaming texture that the renderer scales; otherwise we scale it in the
// same pass as the conversion, on X into a shared image of the picture's size that the server puts
// at its place, elsewhere into the window's own pixels; the bars are drawn only when the window
// or the picture's place changes, or the window was exposed. Flips are paced by sleeping until the next is due: each frame stays on
// screen for the same whole number of refreshes. Palette changes show at most once per refresh,
// and while a frame is being drawn they wait for its flip.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>

#include "platform/ddraw/argb_converter.h"
#include "platform/ddraw/backend.h"
#include "platform/ddraw/flip_pacer.h"
#include "platform/ddraw/nearest_scaler.h"
#include "platform/ddraw/present_path.h"
#include "platform/ddraw/sdl/x_shared_images.h"

class SdlPresenter {
 public:
  SdlPresenter() = default;
  SdlPresenter(const SdlPresenter&) = delete;
  SdlPresenter& operator=(const SdlPresenter&) = delete;
  ~SdlPresenter() { Release(); }

  // The window frames go to from now on (null: none). The window's own handle tells whether it
  // still exists, since a destroyed window takes its renderer with it.
  void SetWindow(SDL_Window* window, HWND hwnd);
  // Ready to show pictures of this size; the window goes black at once, as a mode switch does.
  bool SetPictureSize(DWORD width, DWORD height);
  // Drops what was made for the window and forgets the path; the window keeps its contents until
  // drawn again.
  void Release();
  // The display's refreshes per second, and how many of them each frame is shown for.
  void SetRefreshRate(int perSecond, int refreshesPerFrame) { pacer_.SetRefreshRate(perSecond, refreshesPerFrame); }

  // A flip: shows the frame, and returns no sooner than a frame's refreshes after the previous
  // flip.
  void Present(const DisplayFrame& frame);
  // The shown palette changed: the frame again, now or, when a refresh has not passed since the
  // last present, with the next one.
  void PaletteChanged(const DisplayFrame& frame);
  // Waits for the start of the next refresh period, showing a palette change still due.
  void WaitForVerticalBlank();
  void SetFrameSource(DisplayBackend::FrameSource source) { frameSource_ = std::move(source); }
  // The front buffer as it is now, through the palette as it is now (the window was exposed).
  void ShowCurrent();

 private:
  bool WindowAlive() const;
  bool Prepare(DWORD width, DWORD height);
  bool PrepareTexture(DWORD width, DWORD height);
  void Show(const DisplayFrame& frame);
  void ShowOnTexture(const DisplayFrame& frame);
  void ShowOnSurface(const DisplayFrame& frame);
  void ShowOnSharedImage(const DisplayFrame& frame);
  void ShowAgain();

  SDL_Window* window_ = nullptr;
  HWND hwnd_ = nullptr;
  std::optional<PresentPath> path_;  // decided when the first picture size is set for a window
  ArgbConverter converter_;
  // The streaming texture path.
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  DWORD textureWidth_ = 0;
  DWORD textureHeight_ = 0;
  // The shared image path.
  std::unique_ptr<XSharedImages> shared_;
  // The window surface and shared image paths: the scaler for the window the bars were drawn in.
  std::optional<NearestScaler> scaler_;
  const void* barsDrawnOn_ = nullptr;  // the pixels of that surface
  bool wholeWindowDue_ = false;        // the screen lost the bars too
  FlipPacer pacer_;
  DisplayBackend::FrameSource frameSource_;
};
