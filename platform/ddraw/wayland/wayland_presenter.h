// How the Wayland display shows its frames: each flip and each change of the shown palette
// converts the 8-bit front buffer through the palette straight into a shm buffer of the surface,
// at the surface's real pixel size, scaled in the same pass with the picture's aspect ratio kept,
// crisp (nearest) pixels and black bars. The buffers take turns; each gets its bars once per
// layout. Flips are paced by the compositor's frame callbacks: each picture stays on for the
// number of refreshes of the output that the frame pace gives (frame_pace.h), the compositor
// asked to call back at each of them. Palette changes show at most once per refresh, and while a
// frame is being drawn they wait for its flip. Nothing here loads OpenGL.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/ddraw/argb_converter.h"
#include "platform/ddraw/backend.h"
#include "platform/ddraw/nearest_scaler.h"
#include "platform/win/wintypes.h"

class WaylandCanvas;

class WaylandPresenter {
 public:
  // Where a window's pictures go; the window system's by default, a test's own in tests.
  using CanvasLookup = WaylandCanvas* (*)(HWND hwnd);
  explicit WaylandPresenter(CanvasLookup lookup);
  WaylandPresenter();
  WaylandPresenter(const WaylandPresenter&) = delete;
  WaylandPresenter& operator=(const WaylandPresenter&) = delete;

  // The window whose surface frames go to from now on (null: none). Its surface is looked up at
  // each use, since the window may go before the display does.
  void SetWindow(HWND hwnd);
  // Ready to show pictures of this size; the surface goes black at once, as a mode switch does.
  bool SetPictureSize(DWORD width, DWORD height);
  void Release();

  // A flip: waits until the last picture has stayed on for its refreshes (each a refresh's time
  // where the compositor says nothing, as for a surface it does not show), then shows the frame.
  void Present(const DisplayFrame& frame);
  // The shown palette changed: the frame again, now or, when the compositor has not yet taken
  // the last picture, with the next refresh.
  void PaletteChanged(const DisplayFrame& frame);
  void WaitForVerticalBlank();
  void SetFrameSource(DisplayBackend::FrameSource source) { frameSource_ = std::move(source); }
  // The refresh of the output the surface is on, per second; 0 while not known.
  int RefreshRate() const;

 private:
  WaylandCanvas* Canvas() const;
  std::uint64_t RefreshPeriod() const;
  int RefreshesPerFrame() const;
  void Show(const DisplayFrame& frame);
  void ShowCurrent();

  CanvasLookup lookup_;
  HWND hwnd_ = nullptr;
  ArgbConverter converter_;
  std::optional<NearestScaler> scaler_;
  std::uint64_t layout_ = 0;  // counts the scalers made; a buffer holds bars for one of them
  std::uint64_t lastShown_ = 0;
  std::uint64_t lastFlip_ = 0;
  std::uint64_t lastBlank_ = 0;
  bool pending_ = false;  // a palette change not shown yet
  DisplayBackend::FrameSource frameSource_;
};
