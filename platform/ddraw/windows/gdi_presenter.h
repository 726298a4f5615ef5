// How the Windows display shows its frames: each flip and each change of the shown palette
// converts the 8-bit front buffer through the palette and scales it nearest, with the picture's
// aspect ratio kept, in one pass into an image of the system window's client area, of which GDI
// puts the picture's rectangle on the screen. The black bars around it are written and put only
// when the window's size or the picture's place changes, or the window was exposed. Flips are
// paced by the clock, each frame staying on for the refreshes the frame pace gives, on the
// compositor's refreshes where the desktop is composed; palette changes show at most once per
// refresh, and while a frame is being drawn they wait for its flip.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/ddraw/argb_converter.h"
#include "platform/ddraw/backend.h"
#include "platform/ddraw/flip_pacer.h"
#include "platform/ddraw/nearest_scaler.h"
#include "platform/ddraw/windows/window_image_system.h"

class GdiPresenter {
 public:
  GdiPresenter();
  GdiPresenter(const GdiPresenter&) = delete;
  GdiPresenter& operator=(const GdiPresenter&) = delete;

  // The system window frames go to from now on, by its handle's value (0: none).
  void SetWindow(std::uintptr_t window);
  // Ready to show pictures of this size; the window goes black at once, as a mode switch does.
  // False when the window is gone.
  bool SetPictureSize(DWORD width, DWORD height);
  // Drops the image; the window keeps its contents until drawn again.
  void Release();
  // The display's refreshes per second, and how many of them each frame is shown for.
  void SetRefreshRate(int perSecond, int refreshesPerFrame) { pacer_.SetRefreshRate(perSecond, refreshesPerFrame); }

  // A flip: shows the frame, and returns no sooner than a frame's refreshes after the previous
  // flip.
  void Present(const DisplayFrame& frame);
  // The shown palette changed: the frame again, now or with the next refresh.
  void PaletteChanged(const DisplayFrame& frame);
  // Waits for the start of the next refresh period, showing a palette change still due.
  void WaitForVerticalBlank();
  void SetFrameSource(DisplayBackend::FrameSource source) { frameSource_ = std::move(source); }
  // The window lost its contents: the front buffer as it is now, bars and all.
  void ShowCurrent();

 private:
  // The window's image, made at its first use after the window was set or the image released.
  windows_display::WindowImage* Window();
  void Show(const DisplayFrame& frame);

  std::uintptr_t window_ = 0;
  std::unique_ptr<windows_display::WindowImage> image_;
  ArgbConverter converter_;
  std::optional<NearestScaler> scaler_;  // for the image the bars were written in
  bool wholeWindowDue_ = false;          // the screen lost the bars too
  FlipPacer pacer_;
  DisplayBackend::FrameSource frameSource_;
};
