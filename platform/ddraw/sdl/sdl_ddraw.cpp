#include "platform/ddraw/sdl/sdl_ddraw.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <new>

#include "platform/ddraw/backend.h"
#include "platform/ddraw/frame_pace.h"
#include "platform/ddraw/sdl/sdl_presenter.h"
#include "platform/ddraw/window_display.h"
#include "platform/win/sdl_window.h"

namespace {

class SdlDisplay final : public WindowDisplay {
 public:
  SdlDisplay() { UseRefreshRate(0); }
  ~SdlDisplay() override {
    GiveBackWindow();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool Open() {
    videoStarted_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (videoStarted_) TakeRefreshRate();
    return videoStarted_;
  }

  std::vector<DisplayMode> Modes() override { return OfferedModes(DesktopMode()); }

  DisplayMode DesktopMode() override {
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(DisplayIndex(), &mode) != 0) return {640, 480, 32, 0};
    // 24-bit desktops hold their pixels in 32-bit words.
    const DWORD bits = SDL_BITSPERPIXEL(mode.format) > 16 ? 32 : SDL_BITSPERPIXEL(mode.format);
    return {static_cast<DWORD>(mode.w), static_cast<DWORD>(mode.h), bits,
            static_cast<DWORD>(std::max(mode.refresh_rate, 0))};
  }

  HRESULT SetDisplayMode(const DisplayMode& mode) override {
    if (window_ == nullptr) return DDERR_NOEXCLUSIVEMODE;
    if (!presenter_.SetPictureSize(mode.width, mode.height)) return DDERR_GENERIC;
    TakeRefreshRate();
    return DD_OK;
  }

  void RestoreDisplayMode() override { presenter_.Release(); }

  void Present(const DisplayFrame& frame) override { presenter_.Present(frame); }
  void PaletteChanged(const DisplayFrame& frame) override { presenter_.PaletteChanged(frame); }
  void WaitForVerticalBlank() override { presenter_.WaitForVerticalBlank(); }
  void SetFrameSource(FrameSource source) override { presenter_.SetFrameSource(std::move(source)); }

 private:
  bool CanTake(HWND window) override { return SdlWindowFromHwnd(window) != nullptr; }

  void Take(HWND window) override {
    SDL_Window* sdlWindow = SdlWindowFromHwnd(window);
    // The same handle may name a new window now, the one taken having gone: that one goes back first.
    if (window_ != nullptr && window_ != sdlWindow) GiveBack();
    window_ = sdlWindow;
    presenter_.SetWindow(window_, window);
    // A window lent to us by another program (a screen-saver host) keeps its own size, and so
    // does a framed one, the user's to move and size: the picture is scaled into them. One that
    // lies over its whole display is full screen already.
    const Uint32 windowFlags = SDL_GetWindowFlags(window_);
    if ((windowFlags & (SDL_WINDOW_FOREIGN | SDL_WINDOW_BORDERLESS)) == SDL_WINDOW_BORDERLESS &&
        !SdlWindowCoversItsDisplay(window_)) {
      madeFullScreen_ = SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    }
    SetSdlPaintHandler(window, [this] { presenter_.ShowCurrent(); });
    TakeRefreshRate();
  }

  // Hands the window back as it was given.
  void GiveBack() override {
    if (WindowAlive()) {
      presenter_.Release();
      SetSdlPaintHandler(Window(), {});
      if (madeFullScreen_) SDL_SetWindowFullscreen(window_, 0);
    }
    madeFullScreen_ = false;
    window_ = nullptr;
    presenter_.SetWindow(nullptr, nullptr);
    if (videoStarted_) TakeRefreshRate();
  }

  // The window may be destroyed before the display is released; its renderer goes with it.
  bool WindowAlive() const { return window_ != nullptr && SdlWindowFromHwnd(Window()) == window_; }

  int DisplayIndex() const {
    const int index = window_ != nullptr ? SDL_GetWindowDisplayIndex(window_) : 0;
    return index >= 0 ? index : 0;
  }

  // Asked of the display when it is opened, taken, set to a mode or given back, not at every
  // present: the frame loop waits on it many times a frame.
  void TakeRefreshRate() {
    SDL_DisplayMode mode{};
    const int rate = SDL_GetCurrentDisplayMode(DisplayIndex(), &mode) == 0 ? mode.refresh_rate : 0;
    UseRefreshRate(rate);
  }
  // Per second, 0 when not known; each frame then stays for as many refreshes as the pace says.
  void UseRefreshRate(int rate) {
    presenter_.SetRefreshRate(rate > 0 ? rate : kAssumedRefreshRate, RefreshesPerFrame(rate, CurrentFramePace()));
  }

  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;  // the SDL window behind Window()
  bool madeFullScreen_ = false;
  SdlPresenter presenter_;
};

}  // namespace

void InstallSdlDirectDraw() {
  SetDirectDrawFactory([](LPDIRECTDRAW* out) -> HRESULT {
    std::unique_ptr<SdlDisplay> display(new (std::nothrow) SdlDisplay);
    if (display == nullptr) return DDERR_OUTOFMEMORY;
    if (!display->Open()) return DDERR_NODIRECTDRAWHW;
    return CreateDirectDrawObject(std::move(display), out);
  });
}
