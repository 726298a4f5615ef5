// The event source on a Wayland compositor: a window that covers the screen is a cover (one
// surface per output, wayland_display.h), any other a toplevel; the seat's input becomes messages.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "platform/win/event_source.h"
#include "platform/win/host_window.h"
#include "platform/win/input_router.h"
#include "platform/win/keyboard.h"
#include "platform/win/sdl/lent_window.h"
#include "platform/win/posix/signal_descriptor.h"
#include "platform/win/wayland/keysym_keymap.h"
#include "platform/win/wayland/wayland_display.h"
#include "platform/win/wayland_window.h"
#include "platform/win/window_system.h"

namespace {

// How long a loss of the keyboard may wait for it to come back to another of the surfaces.
constexpr auto kFocusGrace = std::chrono::milliseconds(150);

class WaylandEventSource final : public EventSource, public WaylandInputSink {
 public:
  // EventSource
  void Pump() override {
    if (display_ == nullptr) return;
    display_->Dispatch();
    SettleFocus();
  }

  bool Wait(DWORD timeoutMs) override {
    if (display_ == nullptr) return false;
    const bool alive = display_->Wait(static_cast<int>(timeoutMs), TerminationSignalDescriptor());
    SettleFocus();
    return alive;
  }

  SIZE ScreenSize() override {
    if (!Start()) return {0, 0};
    int width = 0, height = 0;
    display_->ScreenSize(width, height);
    return {width, height};
  }

  POINT PointerPosition() override { return pointer_; }

  bool IsKeyDown(int vk) override { return vk >= 0 && vk < VK_COUNT && held_[vk]; }

  bool AttachWindow(HWND hwnd, std::string& error) override {
    if (!Start()) {
      error = "cannot open the display (" + startError_ + ")";
      return false;
    }
    winsys::Window& w = *winsys::Find(hwnd);
    const bool cover = winsys::CoversScreen(w);
    const bool hosted = cover && DrawsAsHostedBackground();
    const int id = cover ? display_->CreateCover(hosted, error) : display_->CreateWindow(w.text, w.Width(), w.Height(), error);
    if (id == 0) return false;
    windows_[hwnd] = id;
    byId_[id] = hwnd;
    if (hosted) hosted_ = hwnd;
    return true;
  }

  void DetachWindow(HWND hwnd) override {
    auto it = windows_.find(hwnd);
    if (it == windows_.end()) return;
    display_->Destroy(it->second);
    byId_.erase(it->second);
    windows_.erase(it);
    if (focusLost_ == hwnd) focusLost_ = nullptr;
    if (hosted_ == hwnd) hosted_ = nullptr;
  }

  // Surfaces are put on the screen once; hiding one again is left undone, as no window of the
  // program hides and shows again while it lives.
  void WindowShown(HWND hwnd, bool shown) override {
    auto it = windows_.find(hwnd);
    if (it == windows_.end() || !shown) return;
    display_->Map(it->second);
  }

  // The compositor places the surfaces; nothing asks it to move them.
  void WindowMoved(HWND) override {}

  void WindowTextChanged(HWND hwnd) override {
    auto it = windows_.find(hwnd);
    if (it != windows_.end()) display_->SetTitle(it->second, winsys::Find(hwnd)->text);
  }

  void WindowActivated(HWND) override {}

  void CursorChanged(HCURSOR cursor, bool visible) override {
    pointerShown_ = cursor != nullptr && visible;
    if (display_ != nullptr) display_->ShowPointer(pointerShown_);
  }

  WaylandCanvas* CanvasOf(HWND hwnd) {
    auto it = windows_.find(winsys::TopLevelOf(hwnd));
    return it == windows_.end() || display_ == nullptr ? nullptr : display_->CanvasOf(it->second);
  }

  const std::string* DisplayName() const { return display_ != nullptr ? &display_->Name() : nullptr; }

  // WaylandInputSink
  void PointerAt(int id, int x, int y, bool entered) override {
    const HWND hwnd = InputWindow(id);
    if (hwnd == nullptr) return;
    LearnPointer(hwnd, x, y);
    // A pointer that enters (a device plugged in, a surface mapped under it, a move from another
    // output) only says where it is; the user moving it is what the window hears of.
    if (!entered) winsys::input::MouseMoved(hwnd, x, y);
  }

  void ButtonChanged(int id, Button button, bool down) override {
    const HWND hwnd = InputWindow(id);
    if (hwnd == nullptr) return;
    const MouseButton which = button == Button::kLeft    ? MouseButton::Left
                              : button == Button::kRight ? MouseButton::Right
                                                         : MouseButton::Middle;
    const POINT p = InWindow(hwnd);
    winsys::input::MouseButton(hwnd, which, down, p.x, p.y);
  }

  void Wheel(int id, int notches) override {
    const HWND hwnd = InputWindow(id);
    if (hwnd == nullptr) return;
    const POINT p = InWindow(hwnd);
    winsys::input::MouseWheel(hwnd, notches, p.x, p.y);
  }

  void KeyboardEntered(int id) override {
    const HWND hwnd = InputWindow(id);
    if (hwnd == nullptr) return;
    focusLost_ = nullptr;
    winsys::input::Activated(hwnd);
  }

  void KeyboardLeft(int id) override {
    const HWND hwnd = InputWindow(id);
    if (hwnd == nullptr) return;
    // Keys held as the keyboard went are not held for the program any more.
    std::memset(held_, 0, sizeof held_);
    focusLost_ = hwnd;
    focusLostAt_ = std::chrono::steady_clock::now();
  }

  void Key(std::uint32_t keysym, std::uint32_t code, bool down, bool altHeld, bool controlHeld) override {
    // A hosted background never hears the keyboard: the locker owns it.
    if (hosted_ != nullptr) return;
    const int vk = VirtualKeyFromKeysym(keysym);
    // The compositor repeats no key; a key reported down while down is one the program saw.
    const bool repeat = down && held_[vk];
    held_[vk] = down;
    winsys::input::Key(vk, static_cast<int>(code), down, repeat, altHeld, controlHeld);
  }

  void Closed(int id) override {
    if (const HWND hwnd = WindowOf(id)) winsys::input::CloseRequested(hwnd);
  }

  void Resized(int id, int width, int height) override {
    const HWND hwnd = WindowOf(id);
    winsys::Window* w = winsys::Find(hwnd);
    if (w == nullptr || (w->Width() == width && w->Height() == height)) return;
    w->rect = {w->rect.left, w->rect.top, w->rect.left + width, w->rect.top + height};
    winsys::input::Resized(hwnd, width, height);
  }

  // Every window closes the orderly way, which ends the show with status 0.
  void Gone() override {
    for (const auto& [hwnd, id] : windows_) winsys::input::CloseRequested(hwnd);
  }

 private:
  bool Start() {
    if (tried_) return display_ != nullptr;
    tried_ = true;
    display_ = WaylandDisplay::Connect(startError_);
    if (display_ == nullptr) return false;
    display_->SetInputSink(this);
    display_->ShowPointer(pointerShown_);
    if (!display_->HasSeat() && !DrawsAsHostedBackground()) {
      std::fputs("flarnex: the Wayland compositor offers no seat: no input reaches the show, a signal ends it\n",
                 stderr);
    }
    return true;
  }

  HWND WindowOf(int id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
  }

  // The window input on the surfaces goes to; none for a hosted background's.
  HWND InputWindow(int id) const {
    const HWND hwnd = WindowOf(id);
    return hwnd == hosted_ ? nullptr : hwnd;
  }

  void LearnPointer(HWND hwnd, int x, int y) {
    if (const winsys::Window* w = winsys::Find(hwnd)) pointer_ = {w->rect.left + x, w->rect.top + y};
  }

  POINT InWindow(HWND hwnd) const {
    const winsys::Window* w = winsys::Find(hwnd);
    return w != nullptr ? POINT{pointer_.x - w->rect.left, pointer_.y - w->rect.top} : pointer_;
  }

  // Focus moving between two of the program's surfaces arrives as a loss and a gain; only a loss
  // that no gain follows soon means the user went to another program.
  void SettleFocus() {
    if (focusLost_ == nullptr || std::chrono::steady_clock::now() - focusLostAt_ < kFocusGrace) return;
    focusLost_ = nullptr;
    winsys::input::Deactivated();
  }

  bool tried_ = false;
  std::unique_ptr<WaylandDisplay> display_;
  std::string startError_;
  std::map<HWND, int> windows_;
  std::map<int, HWND> byId_;
  HWND hosted_ = nullptr;
  HWND focusLost_ = nullptr;
  std::chrono::steady_clock::time_point focusLostAt_;
  bool held_[VK_COUNT] = {};
  bool pointerShown_ = true;
  POINT pointer_{0, 0};
};

WaylandEventSource& TheWaylandSource() {
  static WaylandEventSource source;
  return source;
}

WaylandEventSource* CurrentWaylandSource() { return dynamic_cast<WaylandEventSource*>(&CurrentEventSource()); }

}  // namespace

bool WaylandSessionOffered() {
  const char* display = std::getenv("WAYLAND_DISPLAY");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (display == nullptr || *display == '\0') return false;
  if (driver != nullptr && *driver != '\0' && std::strcmp(driver, "wayland") != 0) return false;
  // A host that lends a window lends an X one.
  return !HostLendsWindow();
}

void UseWaylandEventSource() { SetEventSource(&TheWaylandSource()); }

WaylandCanvas* WaylandCanvasFromHwnd(HWND hwnd) {
  WaylandEventSource* source = CurrentWaylandSource();
  return source != nullptr ? source->CanvasOf(hwnd) : nullptr;
}

const std::string* WaylandDisplayInUse() {
  WaylandEventSource* source = CurrentWaylandSource();
  return source != nullptr ? source->DisplayName() : nullptr;
}
