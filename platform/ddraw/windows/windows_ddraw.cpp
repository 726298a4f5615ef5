#include "platform/ddraw/windows/windows_ddraw.h"

#include <memory>
#include <new>

#include "platform/ddraw/backend.h"
#include "platform/ddraw/frame_pace.h"
#include "platform/ddraw/windows/gdi_presenter.h"
#include "platform/ddraw/windows/window_image_system.h"
#include "platform/ddraw/window_display.h"
#include "platform/win/native_window.h"

namespace {

// No monitor's mode ever changes: a mode is a picture size, scaled to the whole window.
class WindowsDisplay final : public WindowDisplay {
 public:
  WindowsDisplay() { TakeRefreshRate(); }
  ~WindowsDisplay() override { GiveBackWindow(); }

  std::vector<DisplayMode> Modes() override { return OfferedModes(DesktopMode()); }

  DisplayMode DesktopMode() override {
    const windows_display::MonitorMode mode = windows_display::PrimaryMonitorMode();
    return {static_cast<DWORD>(mode.width), static_cast<DWORD>(mode.height), 32,
            static_cast<DWORD>(mode.refreshRate)};
  }

  HRESULT SetDisplayMode(const DisplayMode& mode) override {
    if (Window() == nullptr) return DDERR_NOEXCLUSIVEMODE;
    if (!presenter_.SetPictureSize(mode.width, mode.height)) return DDERR_GENERIC;
    TakeRefreshRate();
    return DD_OK;
  }

  void RestoreDisplayMode() override { presenter_.Release(); }
  void Present(const DisplayFrame& frame) override {
    KeepToTheWindow();
    presenter_.Present(frame);
  }
  void PaletteChanged(const DisplayFrame& frame) override {
    KeepToTheWindow();
    presenter_.PaletteChanged(frame);
  }
  void WaitForVerticalBlank() override {
    KeepToTheWindow();
    presenter_.WaitForVerticalBlank();
  }
  void SetFrameSource(FrameSource source) override { presenter_.SetFrameSource(std::move(source)); }

 private:
  bool CanTake(HWND window) override { return NativeWindowFromHwnd(window) != 0; }

  void Take(HWND window) override {
    system_ = NativeWindowFromHwnd(window);
    presenter_.SetWindow(system_);
    SetNativePaintHandler(window, [this] { presenter_.ShowCurrent(); });
    TakeRefreshRate();
  }

  void GiveBack() override {
    if (Window() != nullptr) SetNativePaintHandler(Window(), {});
    presenter_.SetWindow(0);
    system_ = 0;
  }

  // Asked of the system when the display is made, taken or set to a mode, not at every present:
  // the frame loop waits on it many times a frame.
  void TakeRefreshRate() {
    const int rate = windows_display::PrimaryMonitorMode().refreshRate;
    presenter_.SetRefreshRate(rate > 0 ? rate : kAssumedRefreshRate, RefreshesPerFrame(rate, CurrentFramePace()));
  }

  // The window may go before the display does, and the system may give its handle to a window
  // made later: the pictures go to the system window only while it is still the one behind ours.
  void KeepToTheWindow() {
    if (system_ != 0 && NativeWindowFromHwnd(Window()) != system_) {
      system_ = 0;
      presenter_.SetWindow(0);
    }
  }

  std::uintptr_t system_ = 0;  // the system window behind it when it was taken
  GdiPresenter presenter_;
};

}  // namespace

void InstallWindowsDirectDraw() {
  SetDirectDrawFactory([](LPDIRECTDRAW* out) -> HRESULT {
    std::unique_ptr<WindowsDisplay> display(new (std::nothrow) WindowsDisplay);
    if (display == nullptr) return DDERR_OUTOFMEMORY;
    return CreateDirectDrawObject(std::move(display), out);
  });
}
