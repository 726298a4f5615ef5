/*
 * Plugs the Wayland presenter into DirectDraw: the installed factory gives each new DirectDraw
 * object its own display backend, which forwards flips, palette changes and blank waits to its
 * presenter. The window base class decides when a window is taken or given back, and the hooks
 * here pass that on.
 */
#include "platform/ddraw/wayland/wayland_ddraw.h"

#include <algorithm>
#include <memory>
#include <new>

#include "platform/ddraw/backend.h"
#include "platform/ddraw/wayland/wayland_presenter.h"
#include "platform/ddraw/window_display.h"
#include "platform/win/event_source.h"
#include "platform/win/wayland_window.h"

namespace {

constexpr DWORD kFallbackRefreshRate = 60;

// No output's mode ever changes: a mode is a picture size, scaled to the whole surface.
class WaylandDisplayBackend final : public WindowDisplay {
 public:
  // Done here because a virtual call made from the base destructor would no longer reach this
  // class's GiveBack, and presenter_ would already be gone.
  ~WaylandDisplayBackend() override { GiveBackWindow(); }

  std::vector<DisplayMode> Modes() override { return OfferedModes(DesktopMode()); }

  DisplayMode DesktopMode() override {
    const SIZE screen = CurrentEventSource().ScreenSize();
    // Rounded from millihertz, so 59940 gives 60; it is 0 without a canvas, and the fallback then
    // applies.
    const int rate = presenter_.RefreshRate();
    return {static_cast<DWORD>(std::max<LONG>(screen.cx, 1)), static_cast<DWORD>(std::max<LONG>(screen.cy, 1)), 32,
            rate > 0 ? static_cast<DWORD>(rate) : kFallbackRefreshRate};
  }

  HRESULT SetDisplayMode(const DisplayMode& mode) override {
    if (Window() == nullptr) return DDERR_NOEXCLUSIVEMODE;
    // Fails only when the window has no canvas; the size itself is unused there, since scaling
    // follows each frame's own dimensions.
    return presenter_.SetPictureSize(mode.width, mode.height) ? DD_OK : DDERR_GENERIC;
  }

  // Keeps the window and frame source, but forgets the last flip, so the next one shows without
  // waiting.
  void RestoreDisplayMode() override { presenter_.Release(); }
  void Present(const DisplayFrame& frame) override { presenter_.Present(frame); }
  void PaletteChanged(const DisplayFrame& frame) override { presenter_.PaletteChanged(frame); }
  void WaitForVerticalBlank() override { presenter_.WaitForVerticalBlank(); }
  void SetFrameSource(FrameSource source) override { presenter_.SetFrameSource(std::move(source)); }

 private:
  bool CanTake(HWND window) override { return WaylandCanvasFromHwnd(window) != nullptr; }
  void Take(HWND window) override { presenter_.SetWindow(window); }
  void GiveBack() override {
    presenter_.Release();
    presenter_.SetWindow(nullptr);
  }

  WaylandPresenter presenter_;
};

}  // namespace

void InstallWaylandDirectDraw() {
  SetDirectDrawFactory([](LPDIRECTDRAW* out) -> HRESULT {
    std::unique_ptr<WaylandDisplayBackend> display(new (std::nothrow) WaylandDisplayBackend);
    if (display == nullptr) return DDERR_OUTOFMEMORY;
    return CreateDirectDrawObject(std::move(display), out);
  });
}
