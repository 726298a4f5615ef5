#include "platform/ddraw/sdl/sdl_ddraw.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "platform/ddraw/backend.h"
#include "platform/ddraw/palette_table.h"
#include "platform/win/sdl_window.h"

namespace {

constexpr int kFallbackRefreshRate = 60;

// The display object that has taken a window exclusively; one at a time.
class SdlDisplay;
SdlDisplay* g_exclusiveOwner = nullptr;

class SdlDisplay final : public DisplayBackend {
 public:
  SdlDisplay() = default;
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;
  ~SdlDisplay() override {
    GiveBack();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool Open() {
    videoStarted_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (videoStarted_) TakeRefreshPeriod();
    return videoStarted_;
  }

  std::vector<DisplayMode> Modes() override {
    const DisplayMode desktop = DesktopMode();
    std::vector<DisplayMode> modes = {{320, 200, 8, desktop.refreshRate},
                                      {640, 480, 8, desktop.refreshRate},
                                      {640, 480, 16, desktop.refreshRate},
                                      {640, 480, 32, desktop.refreshRate}};
    const bool listed = std::any_of(modes.begin(), modes.end(), [&](const DisplayMode& m) {
      return m.width == desktop.width && m.height == desktop.height &&
             m.bitsPerPixel == desktop.bitsPerPixel;
    });
    if (!listed) modes.push_back(desktop);
    return modes;
  }

  DisplayMode DesktopMode() override {
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(DisplayIndex(), &mode) != 0) return {640, 480, 32, 0};
    // 24-bit desktops hold their pixels in 32-bit words.
    const DWORD bits = SDL_BITSPERPIXEL(mode.format) > 16 ? 32 : SDL_BITSPERPIXEL(mode.format);
    return {static_cast<DWORD>(mode.w), static_cast<DWORD>(mode.h), bits,
            static_cast<DWORD>(std::max(mode.refresh_rate, 0))};
  }

  HRESULT SetCooperativeLevel(HWND window, DWORD flags) override {
    if ((flags & DDSCL_EXCLUSIVE) == 0) {
      GiveBack();
      return DD_OK;
    }
    if (g_exclusiveOwner != nullptr && g_exclusiveOwner != this) return DDERR_EXCLUSIVEMODEALREADYSET;
    SDL_Window* sdlWindow = SdlWindowFromHwnd(window);
    if (sdlWindow == nullptr) return DDERR_INVALIDPARAMS;
    if (window_ != nullptr && window_ != sdlWindow) GiveBack();
    window_ = sdlWindow;
    hwnd_ = window;
    g_exclusiveOwner = this;
    // A window lent to us by another program (a screen-saver host) keeps its own size.
    const Uint32 windowFlags = SDL_GetWindowFlags(window_);
    if ((windowFlags & (SDL_WINDOW_FOREIGN | SDL_WINDOW_FULLSCREEN_DESKTOP)) == 0) {
      madeFullScreen_ = SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    }
    SetSdlPaintHandler(hwnd_, [this] { ShowCurrent(); });
    TakeRefreshPeriod();
    return DD_OK;
  }

  HRESULT SetDisplayMode(const DisplayMode& mode) override {
    if (window_ == nullptr) return DDERR_NOEXCLUSIVEMODE;
    if (!Prepare(mode.width, mode.height)) return DDERR_GENERIC;
    // The screen goes black at once, as a mode switch does.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
    TakeRefreshPeriod();
    return DD_OK;
  }

  void RestoreDisplayMode() override {
    if (WindowAlive()) DropRenderer();
  }

  void Present(const DisplayFrame& frame) override {
    pending_ = false;
    Show(frame);
    // With vsync the present waited for the display already; without it we wait here, so that the
    // frame loop never runs faster than the display refreshes.
    if (lastFlip_ != 0) WaitUntil(lastFlip_ + refreshPeriod_);
    lastFlip_ = SDL_GetPerformanceCounter();
  }

  void PaletteChanged(const DisplayFrame& frame) override {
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

  void SetFrameSource(FrameSource source) override { frameSource_ = std::move(source); }

  // The display's refreshes are taken to fall one period apart from the last present on.
  void WaitForVerticalBlank() override {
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

 private:
  // Sleeps for the whole milliseconds, then spins the rest, so that a wait never ends early.
  static void WaitUntil(std::uint64_t when) {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (when <= now) return;
    SDL_Delay(static_cast<Uint32>((when - now) * 1000 / SDL_GetPerformanceFrequency()));
    while (SDL_GetPerformanceCounter() < when) {
    }
  }

  // The window may be destroyed before the display is released; its renderer goes with it.
  bool WindowAlive() const { return window_ != nullptr && SdlWindowFromHwnd(hwnd_) == window_; }

  int DisplayIndex() const {
    const int index = window_ != nullptr ? SDL_GetWindowDisplayIndex(window_) : 0;
    return index >= 0 ? index : 0;
  }

  static std::uint64_t PeriodOf(int rate) {
    return SDL_GetPerformanceFrequency() / static_cast<std::uint64_t>(rate);
  }

  // Asked of the display when it is opened, taken, set to a mode or given back, not at every
  // present: the frame loop waits on it many times a frame.
  void TakeRefreshPeriod() {
    SDL_DisplayMode mode{};
    int rate = kFallbackRefreshRate;
    if (SDL_GetCurrentDisplayMode(DisplayIndex(), &mode) == 0 && mode.refresh_rate > 0) {
      rate = mode.refresh_rate;
    }
    refreshPeriod_ = PeriodOf(rate);
  }

  // A renderer for the window and a streaming texture of the picture's size, scaled to the screen
  // with its aspect ratio kept.
  bool Prepare(DWORD width, DWORD height) {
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

  void Show(const DisplayFrame& frame) {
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

  // The front buffer as it is now, through the palette as it is now.
  void ShowCurrent() {
    pending_ = false;
    DisplayFrame frame{};
    if (frameSource_ && frameSource_(frame)) {
      Show(frame);
    } else {
      ShowAgain();
    }
  }

  // The last converted picture again, with the bars around it.
  void ShowAgain() {
    if (renderer_ == nullptr || texture_ == nullptr || !WindowAlive()) return;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    lastShown_ = SDL_GetPerformanceCounter();
  }

  void DropRenderer() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    ForgetRenderer();
  }

  void ForgetRenderer() {
    texture_ = nullptr;
    renderer_ = nullptr;
    textureWidth_ = textureHeight_ = 0;
  }

  // Hands the window back as it was given.
  void GiveBack() {
    if (WindowAlive()) {
      DropRenderer();
      SetSdlPaintHandler(hwnd_, {});
      if (madeFullScreen_) SDL_SetWindowFullscreen(window_, 0);
    } else {
      // A destroyed window took its renderer and texture with it: only our handles go.
      ForgetRenderer();
    }
    madeFullScreen_ = false;
    window_ = nullptr;
    hwnd_ = nullptr;
    if (g_exclusiveOwner == this) g_exclusiveOwner = nullptr;
    if (videoStarted_) TakeRefreshPeriod();
  }

  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  HWND hwnd_ = nullptr;
  bool madeFullScreen_ = false;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  DWORD textureWidth_ = 0;
  DWORD textureHeight_ = 0;
  std::uint64_t refreshPeriod_ = PeriodOf(kFallbackRefreshRate);
  std::uint64_t lastFlip_ = 0;
  std::uint64_t lastShown_ = 0;
  std::uint64_t lastBlank_ = 0;
  bool pending_ = false;  // a palette change not shown yet
  FrameSource frameSource_;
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
