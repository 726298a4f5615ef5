// The program's event source: one SDL window per top-level window, SDL input as messages.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/event_source.h"
#include "platform/win/icon_object.h"
#include "platform/win/input_router.h"
#include "platform/win/keyboard.h"
#include "platform/win/resources.h"
#include "platform/win/sdl/full_screen.h"
#include "platform/win/sdl/lent_window.h"
#include "platform/win/sdl/monitor_covers.h"
#include "platform/win/sdl/raw_pointer.h"
#include "platform/win/sdl/screen_monitors.h"
#include "platform/win/sdl/screen_sight.h"
#include "platform/win/sdl/sdl_keymap.h"
#include "platform/win/sdl/window_icon.h"
#include "platform/win/sdl/x_errors.h"
#include "platform/win/sdl_window.h"
#include "platform/win/window_system.h"

namespace {

// The program's icon, shown by the desktop for its windows.
constexpr WORD kProgramIcon = 128;
// How long a loss of the keyboard focus may wait for the focus to come back.
constexpr Uint32 kFocusGraceMs = 150;
// How long after a change of the monitors the pointer's motion is not the user's: the X server
// moves the pointer off a monitor that goes dark for a moment, and windows moved under a pointer
// that stands still report it at a new place in them.
constexpr Uint32 kMonitorSettleMs = 1000;
// How long what the X server said of the monitors' power holds while the show draws: the question
// is a round trip, and a frame asks whether it is seen.
constexpr Uint32 kDpmsAnswerMs = 250;

bool IsInvisibleDriver(const char* driver) {
  if (!driver) return true;
  const std::string name = driver;
  if (name != "offscreen" && name != "dummy") return false;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return !asked || name != asked;
}

// SDL opens an X input method for its text input, which the program never turns on (StartVideo),
// and the method's first act is to read the locale's whole table of compose sequences: on a UTF-8
// locale that is half of SDL's start, before the screen can be covered. With an empty table for
// that one open the method has nothing to read. The table the user named is theirs again right
// after, for the dialogs.
bool StartSdlVideoWithoutComposing() {
  constexpr const char* kComposeTable = "XCOMPOSEFILE";
  const char* set = std::getenv(kComposeTable);
  const std::optional<std::string> users = set ? std::optional<std::string>(set) : std::nullopt;
  setenv(kComposeTable, "/dev/null", 1);
  const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (users)
    setenv(kComposeTable, users->c_str(), 1);
  else
    unsetenv(kComposeTable);
  return started;
}

class SdlEventSource : public EventSource {
 public:
  void Pump() override {
    if (!videoReady_) return;
    TranslateWaiting({});
    SettleFocus();
    CloseIfLentWindowGone();
  }

  bool Wait(DWORD timeoutMs) override {
    if (!videoReady_) return false;
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(timeoutMs))) TranslateWaiting(event);
    SettleFocus();
    CloseIfLentWindowGone();
    return true;
  }

  // The primary monitor's size: the saver's window covers it.
  SIZE ScreenSize() override {
    if (!StartVideo() || !placement_) return {0, 0};
    return {placement_->shown.w, placement_->shown.h};
  }

  // Every message asks for this, so it answers with what the mouse events last said instead of
  // asking the display, which may mean a round trip to the X server each time.
  POINT PointerPosition() override { return pointer_; }

  // Asked several times a frame: only the keys that give vk are looked at.
  bool IsKeyDown(int vk) override {
    if (!videoReady_) return false;
    if (keymapStale_) BuildScancodesByKey();
    auto it = scancodesByKey_.find(vk);
    if (it == scancodesByKey_.end()) return false;
    const Uint8* state = SDL_GetKeyboardState(nullptr);
    for (SDL_Scancode code : it->second)
      if (state[code]) return true;
    return false;
  }

  bool AttachWindow(HWND hwnd, std::string& error) override {
    if (!StartVideo()) {
      error = "cannot open the display (" + startError_ + ")";
      return false;
    }
    winsys::Window& w = *winsys::Find(hwnd);
    SDL_Window* window = nullptr;
    const bool coversScreen = winsys::CoversScreen(w);
    if (coversScreen && winsys::RefuseHostedBackground(error)) return false;
    std::uint32_t lent = 0;
    if (coversScreen && !usedForeign_ &&
        WindowLentByHost(std::string_view(SDL_GetCurrentVideoDriver()) == "x11", lent, error)) {
      // Drawing full screen instead would cover what the host meant to show in its window.
      if (!lent) return false;
      if (!WatchLentWindow(lent)) {
        error = "the window the host lent is gone";
        return false;
      }
      window = SDL_CreateWindowFrom(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(lent)));
      usedForeign_ = window != nullptr;
      if (!window) ForgetLentWindow();
      preview_ = window != nullptr && IsPreviewWindow(lent);
      if (window) {
        // The window is the host's: it has its own place and size.
        int x = 0, y = 0, width = 0, height = 0;
        SDL_GetWindowPosition(window, &x, &y);
        SDL_GetWindowSize(window, &width, &height);
        w.rect = {x, y, x + width, y + height};
      }
    } else if (coversScreen && placement_) {
      // The screen is the primary monitor's, as the screen's size is; the others go black.
      window = CreateFullScreenWindow(w.text.c_str(), placement_->shown, FlagsFor(w, coversScreen));
      if (window && !coveredBy_) {
        coveredBy_ = hwnd;
        covers_.Place(*placement_);
        for (Uint32 id : covers_.Ids()) byId_[id] = hwnd;
        WatchMonitorChanges();
      }
    } else {
      window = SDL_CreateWindow(w.text.c_str(), w.rect.left, w.rect.top, std::max(1, w.Width()),
                                std::max(1, w.Height()), FlagsFor(w, coversScreen));
    }
    if (!window) {
      error = std::string("cannot create a window (") + SDL_GetError() + ")";
      return false;
    }
    windows_[hwnd] = window;
    byId_[SDL_GetWindowID(window)] = hwnd;
    if (OwnWindow(hwnd)) GiveIcon(window, w);
    return true;
  }

  void DetachWindow(HWND hwnd) override {
    auto it = windows_.find(hwnd);
    if (it == windows_.end()) return;
    if (coveredBy_ == hwnd) {
      ForgetCovers();
      covers_.Remove();
      ForgetMonitorChanges();
      coveredBy_ = nullptr;
    }
    byId_.erase(SDL_GetWindowID(it->second));
    // The host's window is free again for the next window that covers the screen.
    if (SDL_GetWindowFlags(it->second) & SDL_WINDOW_FOREIGN) {
      usedForeign_ = false;
      lentGone_ = false;
      ForgetLentWindow();
    }
    if (watchedForSight_ == it->second) {
      sight_.Forget();
      watchedForSight_ = nullptr;
      dpmsAsked_ = false;
    }
    SDL_DestroyWindow(it->second);
    windows_.erase(it);
    if (focusLost_ == hwnd) focusLost_ = nullptr;
  }

  void WindowShown(HWND hwnd, bool shown) override {
    // A window just shown may have come up under a pointer that has not moved since the last
    // mouse event; whether it is under the pointer is decided from this position.
    if (shown && videoReady_) LearnGlobalPointer();
    if (SDL_Window* window = OwnWindow(hwnd)) {
      if (shown) {
        SDL_ShowWindow(window);
        ApplyCursor();
      } else {
        SDL_HideWindow(window);
      }
      if (hwnd == coveredBy_) covers_.Show(shown);
    }
  }

  void WindowMoved(HWND hwnd) override {
    SDL_Window* window = OwnWindow(hwnd);
    const winsys::Window* w = winsys::Find(hwnd);
    if (!window || !w || hwnd == coveredBy_ || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP)) return;
    SDL_SetWindowPosition(window, w->rect.left, w->rect.top);
    SDL_SetWindowSize(window, std::max(1, w->Width()), std::max(1, w->Height()));
  }

  void WindowTextChanged(HWND hwnd) override {
    if (SDL_Window* window = OwnWindow(hwnd)) SDL_SetWindowTitle(window, winsys::Find(hwnd)->text.c_str());
  }

  void WindowActivated(HWND hwnd) override {
    SDL_Window* window = OwnWindow(hwnd);
    if (window && (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN)) SDL_RaiseWindow(window);
  }

  void CursorChanged(HCURSOR cursor, bool visible) override {
    cursor_ = cursor;
    cursorVisible_ = visible;
    ApplyCursor();
  }

  bool WindowSeen(HWND hwnd) override {
    SDL_Window* window = Of(hwnd);
    if (!window) return true;
    watchedForSight_ = window;
    sight_.Watch(window);
    const Uint32 now = SDL_GetTicks();
    if (!dpmsAsked_ || now - dpmsAskedAt_ >= kDpmsAnswerMs) {
      dpms_ = sight_.Dpms();
      dpmsAsked_ = true;
      dpmsAskedAt_ = now;
    }
    return SomeoneMaySee({dpms_, sight_.Obscured(), (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0});
  }

  bool DrawsIntoPreview() const { return usedForeign_ && preview_; }

  // Null for a lent window that is gone, so that nothing draws into it any more.
  SDL_Window* Of(HWND hwnd) const {
    auto it = windows_.find(winsys::TopLevelOf(hwnd));
    if (it == windows_.end()) return nullptr;
    if (lentGone_ && (SDL_GetWindowFlags(it->second) & SDL_WINDOW_FOREIGN)) return nullptr;
    return it->second;
  }

 private:
  // A window lent by a host stays the host's: the program draws into it, but showing, hiding,
  // raising, moving, naming it or giving it an icon is the host's business.
  SDL_Window* OwnWindow(HWND hwnd) const {
    SDL_Window* window = Of(hwnd);
    return window && !(SDL_GetWindowFlags(window) & SDL_WINDOW_FOREIGN) ? window : nullptr;
  }

  // A lent window that its host destroyed closes the saver's window drawn into it, once: the host
  // ends the saver that way or with a signal, and either is the orderly end.
  void CloseIfLentWindowGone() {
    if (!usedForeign_ || lentGone_ || !LentWindowGone()) return;
    lentGone_ = true;
    for (const auto& [hwnd, window] : windows_) {
      if (SDL_GetWindowFlags(window) & SDL_WINDOW_FOREIGN) winsys::input::CloseRequested(hwnd);
    }
  }

  bool StartVideo() {
    if (videoTried_) return videoReady_;
    videoTried_ = true;
    // Termination signals are the window system's own business (signals.h).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A screen saver must not keep the desktop's own screen saver from starting.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Losing the keyboard ends the show anyway; the window stays where it is until then.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // A click into a window that is not yet active still counts as a click.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // A window's own pixels (the show's where OpenGL is software, the black of other monitors,
    // windowed drawing) go to the X server as they are; otherwise SDL puts an OpenGL renderer
    // behind them, which on a machine without a graphics driver starts its threads for good.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The screen's modes are the user's and never change. SDL takes a host's full-screen window
    // for one it must give a mode of its own, the one nearest the window's size; without XRandR
    // and XVidMode in its hands, nothing it does for a lent window can switch a monitor. Standalone
    // it needs XRandR to know the monitors, and no window is one of SDL's full-screen ones there
    // (full_screen.h).
    // Over what the environment may say, too.
    SDL_SetHintWithPriority(SDL_HINT_VIDEO_X11_XVIDMODE, "0", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_VIDEO_X11_XRANDR, HostLendsWindow() ? "0" : "1", SDL_HINT_OVERRIDE);
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
      // Probing for a display that is not named only fills the terminal with the probes' errors.
      startError_ = "no display found; is DISPLAY or WAYLAND_DISPLAY set?";
      return false;
    }
    // From before SDL's first X call to the end of the run, and again once SDL has put its own in.
    InstallXErrorHandlers();
    videoReady_ = StartSdlVideoWithoutComposing();
    InstallXErrorHandlers();
    if (!videoReady_) {
      startError_ = SDL_GetError();
    } else if (IsInvisibleDriver(SDL_GetCurrentVideoDriver())) {
      // Without a display SDL falls back to drawing nowhere; a window nobody can see (nor close)
      // is no window, unless that driver was asked for by name.
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      videoReady_ = false;
      startError_ = "no display found; is DISPLAY or WAYLAND_DISPLAY set?";
    }
    if (videoReady_) {
      placement_ = PlaceOnMonitors(CurrentMonitors());
      rawPointer_.Install();
      // Characters come from the key messages; an input method has nothing to compose here.
      SDL_StopTextInput();
    }
    cursor_ = GetCursor();
    return videoReady_;
  }

  void ForgetCovers() {
    for (Uint32 id : covers_.Ids()) byId_.erase(id);
  }

  // The show and the covers go over the monitors as they are now; where the display cannot say,
  // everything stays where it was.
  void FollowMonitors() {
    SDL_Window* shown = coveredBy_ ? windows_[coveredBy_] : nullptr;
    const std::optional<MonitorPlacement> placement = PlaceOnMonitors(CurrentMonitors());
    if (!placement) return;
    placement_ = placement;
    if (!shown) return;
    MoveFullScreenWindow(shown, placement->shown);
    ForgetCovers();
    covers_.Place(*placement);
    for (Uint32 id : covers_.Ids()) byId_[id] = coveredBy_;
    settleUntil_ = SDL_GetTicks() + kMonitorSettleMs;
  }

  bool Settling() const { return settleUntil_ != 0 && !SDL_TICKS_PASSED(SDL_GetTicks(), settleUntil_); }

  // Every event waiting, after `first` when there is one. A change of the monitors is followed
  // before any of them is translated, since the pointer events beside it are its doing; the word
  // of it is read after them, so that it is there when they are.
  void TranslateWaiting(std::optional<SDL_Event> first) {
    std::vector<SDL_Event> events;
    if (first) events.push_back(*first);
    SDL_Event event;
    while (SDL_PollEvent(&event)) events.push_back(event);
    const bool changed = MonitorsChanged();
    if (changed || std::any_of(events.begin(), events.end(), [](const SDL_Event& e) { return IsMonitorChange(e); }))
      FollowMonitors();
    for (const SDL_Event& e : events) Translate(e);
  }

  static Uint32 FlagsFor(const winsys::Window& w, bool coversScreen) {
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (coversScreen) flags |= SDL_WINDOW_BORDERLESS;
    if ((w.style & WS_CAPTION) != WS_CAPTION) flags |= SDL_WINDOW_BORDERLESS;
    if (w.style & WS_THICKFRAME) flags |= SDL_WINDOW_RESIZABLE;
    if (w.exStyle & WS_EX_TOPMOST) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    return flags;
  }

  // The window's class icon, else the program's.
  static void GiveIcon(SDL_Window* window, const winsys::Window& w) {
    HICON icon = w.cls.hIcon ? w.cls.hIcon : LoadIconA(&ProgramModule(), MAKEINTRESOURCEA(kProgramIcon));
    if (const winsys::IconObject* image = winsys::IconOf(icon)) SetWindowIcon(window, *image);
  }

  SDL_Cursor* SdlCursorFor(HCURSOR cursor) {
    auto it = cursors_.find(cursor);
    if (it != cursors_.end()) return it->second;
    const winsys::IconObject* image = winsys::IconOf(cursor);
    SDL_Cursor* made = nullptr;
    if (const int id = image->systemCursor) {
      // The IDC_* names are no constant expressions, so their ids are compared one by one.
      const SDL_SystemCursor kind = id == RESOURCE_ID(IDC_WAIT)    ? SDL_SYSTEM_CURSOR_WAIT
                                    : id == RESOURCE_ID(IDC_CROSS) ? SDL_SYSTEM_CURSOR_CROSSHAIR
                                                                   : SDL_SYSTEM_CURSOR_ARROW;
      made = SDL_CreateSystemCursor(kind);
    } else if (IconSurface surface = SurfaceOf(*image)) {
      made = SDL_CreateColorCursor(surface.get(), image->hotSpot.x, image->hotSpot.y);
    }
    cursors_[cursor] = made;
    return made;
  }

  void ApplyCursor() {
    if (!videoReady_) return;
    SDL_Cursor* shape = cursor_ && cursorVisible_ ? SdlCursorFor(cursor_) : nullptr;
    if (shape) SDL_SetCursor(shape);
    SDL_ShowCursor(shape ? SDL_ENABLE : SDL_DISABLE);
  }

  // Which keys give which virtual key depends on the keyboard layout, so the table is made again
  // when the layout changes.
  void BuildScancodesByKey() {
    scancodesByKey_.clear();
    int count = 0;
    SDL_GetKeyboardState(&count);
    for (int code = 0; code < count; ++code) {
      const SDL_Scancode scancode = static_cast<SDL_Scancode>(code);
      scancodesByKey_[VirtualKeyFromSdl(SDL_GetKeyFromScancode(scancode))].push_back(scancode);
    }
    keymapStale_ = false;
  }

  HWND ByWindowId(Uint32 id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
  }

  void LearnGlobalPointer() {
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    pointer_ = {x, y};
  }

  // Learns the pointer's screen position from a position in a window's client pixels, before the
  // event's message is posted, so that the message carries it.
  void LearnPointer(HWND hwnd, POINT inWindow) {
    if (const winsys::Window* w = winsys::Find(hwnd))
      pointer_ = {w->rect.left + inWindow.x, w->rect.top + inWindow.y};
    else
      LearnGlobalPointer();
  }

  // Focus moving between two of the program's windows arrives as a loss and a gain, and some
  // desktops take the focus away for a moment while they make a window full-screen; only a loss
  // that no gain follows soon means the user went to another program.
  void SettleFocus() {
    if (!focusLost_ || SDL_GetTicks() - focusLostAt_ < kFocusGraceMs) return;
    focusLost_ = nullptr;
    if (!SDL_GetKeyboardFocus() || !ByWindowId(SDL_GetWindowID(SDL_GetKeyboardFocus())))
      winsys::input::Deactivated();
  }

  void Translate(const SDL_Event& e) {
    switch (e.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const Uint16 mods = e.key.keysym.mod;
        winsys::input::Key(VirtualKeyFromSdl(e.key.keysym.sym), static_cast<int>(e.key.keysym.scancode),
                           e.type == SDL_KEYDOWN, e.key.repeat != 0, (mods & KMOD_ALT) != 0,
                           (mods & KMOD_CTRL) != 0);
        break;
      }
      case SDL_MOUSEMOTION: {
        if (Settling()) break;
        const POINT p = covers_.InShownDisplay(e.motion.windowID, rawPointer_.PositionOf(e));
        const HWND hwnd = ByWindowId(e.motion.windowID);
        LearnPointer(hwnd, p);
        winsys::input::MouseMoved(hwnd, p.x, p.y);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const MouseButton button = e.button.button == SDL_BUTTON_LEFT    ? MouseButton::Left
                                   : e.button.button == SDL_BUTTON_RIGHT ? MouseButton::Right
                                                                         : MouseButton::Middle;
        const POINT p = covers_.InShownDisplay(e.button.windowID, rawPointer_.PositionOf(e));
        const HWND hwnd = ByWindowId(e.button.windowID);
        LearnPointer(hwnd, p);
        winsys::input::MouseButton(hwnd, button, e.type == SDL_MOUSEBUTTONDOWN, p.x, p.y);
        break;
      }
      case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        const POINT p = covers_.InShownDisplay(e.wheel.windowID, {x, y});
        x = p.x;
        y = p.y;
        const HWND hwnd = ByWindowId(e.wheel.windowID);
        LearnPointer(hwnd, {x, y});
        winsys::input::MouseWheel(hwnd, e.wheel.y, x, y);
        break;
      }
      case SDL_WINDOWEVENT:
        TranslateWindowEvent(e.window);
        break;
      case SDL_KEYMAPCHANGED:
        keymapStale_ = true;
        break;
      default:
        break;
    }
  }

  void TranslateWindowEvent(const SDL_WindowEvent& e) {
    // A cover has its own size and place and nothing to show but black; its focus and its close
    // button are the saver window's.
    if (covers_.Contains(e.windowID) && e.event != SDL_WINDOWEVENT_FOCUS_GAINED &&
        e.event != SDL_WINDOWEVENT_FOCUS_LOST && e.event != SDL_WINDOWEVENT_CLOSE) {
      if (e.event == SDL_WINDOWEVENT_EXPOSED) covers_.Repaint(e.windowID);
      return;
    }
    const HWND hwnd = ByWindowId(e.windowID);
    if (!hwnd) return;
    switch (e.event) {
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        focusLost_ = nullptr;
        winsys::input::Activated(hwnd);
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        focusLost_ = hwnd;
        focusLostAt_ = SDL_GetTicks();
        break;
      case SDL_WINDOWEVENT_EXPOSED:
        winsys::input::Exposed(hwnd);
        break;
      case SDL_WINDOWEVENT_SHOWN:
        if (hwnd == coveredBy_) KeepFullScreen(windows_[hwnd]);
        // A window SDL made anew for a renderer starts with only the one picture SDL keeps.
        if (SDL_Window* own = OwnWindow(hwnd); own && winsys::Find(hwnd)) GiveIcon(own, *winsys::Find(hwnd));
        break;
      case SDL_WINDOWEVENT_CLOSE:
        winsys::input::CloseRequested(hwnd);
        break;
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        winsys::input::Resized(hwnd, e.data1, e.data2);
        break;
      case SDL_WINDOWEVENT_MOVED:
        if (winsys::Window* w = winsys::Find(hwnd)) {
          const int width = w->Width(), height = w->Height();
          w->rect = {e.data1, e.data2, e.data1 + width, e.data2 + height};
        }
        break;
      default:
        break;
    }
  }

  bool videoTried_ = false;
  bool videoReady_ = false;
  bool usedForeign_ = false;
  bool lentGone_ = false;  // the lent window is known to be gone
  bool preview_ = false;   // the lent window is smaller than its monitor
  HWND coveredBy_ = nullptr;  // the window that covers the screen, whose covers black out the rest
  MonitorCovers covers_;
  std::optional<MonitorPlacement> placement_;  // where the show and the covers go
  Uint32 settleUntil_ = 0;                     // pointer motion is ignored until then
  ScreenSight sight_;                          // whether the window asked about last can be seen
  SDL_Window* watchedForSight_ = nullptr;
  std::optional<DpmsReading> dpms_;
  bool dpmsAsked_ = false;
  Uint32 dpmsAskedAt_ = 0;
  std::string startError_;
  std::map<HWND, SDL_Window*> windows_;
  std::map<Uint32, HWND> byId_;
  std::map<HCURSOR, SDL_Cursor*> cursors_;
  RawPointerLog rawPointer_;
  HWND focusLost_ = nullptr;
  Uint32 focusLostAt_ = 0;
  HCURSOR cursor_ = nullptr;
  bool cursorVisible_ = true;
  POINT pointer_{0, 0};  // screen position, as last learned
  std::map<int, std::vector<SDL_Scancode>> scancodesByKey_;
  bool keymapStale_ = true;
};

SdlEventSource& TheSdlSource() {
  static SdlEventSource source;
  return source;
}

}  // namespace

void UseSdlEventSource() { SetEventSource(&TheSdlSource()); }

SDL_Window* SdlWindowFromHwnd(HWND hwnd) {
  auto* sdl = dynamic_cast<SdlEventSource*>(&CurrentEventSource());
  return sdl ? sdl->Of(hwnd) : nullptr;
}

bool SdlDrawsIntoPreview() {
  auto* sdl = dynamic_cast<SdlEventSource*>(&CurrentEventSource());
  return sdl != nullptr && sdl->DrawsIntoPreview();
}

void SetSdlPaintHandler(HWND hwnd, std::function<void()> handler) {
  if (winsys::Window* w = winsys::Find(hwnd)) w->paintHandler = std::move(handler);
}
