#include "platform/ddraw/windows/windows_ddraw.h"

#include <memory>
#include <new>

#include "platform/ddraw/backend.h"
#include "platform/ddraw/frame_pace.h"
#include "platform/ddraw/windows/gdi_presenter.h"
#include "platform/ddraw/windows/window_image_system.h"
#include "platform/win/native_window.h"

namespace {

// The display object that has taken a window exclusively; one at a time.
class WindowsDisplay;
WindowsDisplay* g_exclusiveOwner = nullptr;

// No monitor's mode ever changes: a mode is a picture size, scaled to the whole window.
class WindowsDisplay final : public DisplayBackend {
 public:
  WindowsDisplay() { TakeRefreshRate(); }
  WindowsDisplay(const WindowsDisplay&) = delete;
  WindowsDisplay& operator=(const WindowsDisplay&) = delete;
  ~WindowsDisplay() override { GiveBack(); }

  std::vector<DisplayMode> Modes() override { return OfferedModes(DesktopMode()); }

  DisplayMode DesktopMode() override {
    const windows_display::MonitorMode mode = windows_display::PrimaryMonitorMode();
    return {static_cast<DWORD>(mode.width), static_cast<DWORD>(mode.height), 32,
            static_cast<DWORD>(mode.refreshRate)};
  }

  HRESULT SetCooperativeLevel(HWND window, DWORD flags) override {
    if ((flags & DDSCL_EXCLUSIVE) == 0) {
      GiveBack();
      return DD_OK;
    }
    if (g_exclusiveOwner != nullptr && g_exclusiveOwner != this) return DDERR_EXCLUSIVEMODEALREADYSET;
    const std::uintptr_t system = NativeWindowFromHwnd(window);
    if (system == 0) return DDERR_INVALIDPARAMS;
    if (hwnd_ != nullptr && hwnd_ != window) GiveBack();
    hwnd_ = window;
    system_ = system;
    presenter_.SetWindow(system);
    g_exclusiveOwner = this;
    SetNativePaintHandler(hwnd_, [this] { presenter_.ShowCurrent(); });
    TakeRefreshRate();
    return DD_OK;
  }

  HRESULT SetDisplayMode(const DisplayMode& mode) override {
    if (hwnd_ == nullptr) return DDERR_NOEXCLUSIVEMODE;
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
  // Asked of the system when the display is made, taken or set to a mode, not at every present:
  // the frame loop waits on it many times a frame.
  void TakeRefreshRate() {
    const int rate = windows_display::PrimaryMonitorMode().refreshRate;
    presenter_.SetRefreshRate(rate > 0 ? rate : kAssumedRefreshRate, RefreshesPerFrame(rate, CurrentFramePace()));
  }

  // The window may go before the display does, and the system may give its handle to a window
  // made later: the pictures go to the system window only while it is still the one behind ours.
  void KeepToTheWindow() {
    if (system_ != 0 && NativeWindowFromHwnd(hwnd_) != system_) {
      system_ = 0;
      presenter_.SetWindow(0);
    }
  }

  void GiveBack() {
    if (hwnd_ != nullptr) SetNativePaintHandler(hwnd_, {});
    presenter_.SetWindow(0);
    hwnd_ = nullptr;
    system_ = 0;
    if (g_exclusiveOwner == this) g_exclusiveOwner = nullptr;
  }

  HWND hwnd_ = nullptr;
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
