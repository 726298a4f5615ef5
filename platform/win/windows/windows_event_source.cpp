// The event source on Windows: each top-level window of ours is shown by a system window
// (system_windows.h), and what the system tells of those windows becomes our messages.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/event_source.h"
#include "platform/win/icon_object.h"
#include "platform/win/input_router.h"
#include "platform/win/keyboard.h"
#include "platform/win/monitor_layout.h"
#include "platform/win/native_window.h"
#include "platform/win/window_system.h"
#include "platform/win/windows/lent_window.h"
#include "platform/win/windows/system_keymap.h"
#include "platform/win/windows/system_windows.h"

namespace {

namespace sys = system_windows;

// How long after a change of the monitors the pointer's motion is not the user's: the system
// moves the pointer off a monitor that goes, and windows moved under a pointer that stands still
// report it at a new place in them.
constexpr std::uint64_t kMonitorSettleMs = 1000;

class WindowsEventSource final : public EventSource, public sys::Listener {
 public:
  // EventSource
  void Pump() override {
    if (!started_) return;
    sys::Pump();
    FollowLentWindow();
  }

  bool Wait(DWORD timeoutMs) override {
    if (!started_) return false;
    sys::Wait(timeoutMs);
    FollowLentWindow();
    return true;
  }

  // The primary monitor's size: the saver's window covers it.
  SIZE ScreenSize() override {
    if (!Start() || !placement_) return {0, 0};
    return {placement_->shown.w, placement_->shown.h};
  }

  POINT PointerPosition() override {
    const sys::Point p = sys::PointerPosition();
    return {p.x, p.y};
  }

  bool IsKeyDown(int vk) override {
    for (int code : SystemKeysFor(vk))
      if (sys::KeyHeld(code)) return true;
    return false;
  }

  bool AttachWindow(HWND hwnd, std::string& error) override {
    if (!Start()) {
      error = "cannot open the display (" + startError_ + ")";
      return false;
    }
    winsys::Window& w = *winsys::Find(hwnd);
    const bool coversScreen = winsys::CoversScreen(w);
    if (coversScreen && winsys::RefuseHostedBackground(error)) return false;
    sys::Handle made = 0;
    if (const std::optional<std::uint32_t> lent = LentWindowId(); coversScreen && lent && !lent_) {
      ScreenArea client{};
      made = sys::CreateChild(sys::HandleFromId(*lent), client, error);
      if (!made) return false;
      lent_ = hwnd;
      // The host's window has its own place and size.
      w.rect = {client.x, client.y, client.x + client.w, client.y + client.h};
    } else if (coversScreen && placement_) {
      made = sys::CreateScreen(placement_->shown, error);
      if (made && !coveredBy_) {
        coveredBy_ = hwnd;
        PlaceCovers();
      }
    } else {
      const sys::Frame frame{(w.style & WS_CAPTION) == WS_CAPTION, (w.style & WS_THICKFRAME) != 0,
                             (w.exStyle & WS_EX_TOPMOST) != 0};
      made = sys::CreateFramed(w.text, {w.rect.left, w.rect.top, w.Width(), w.Height()}, frame, error);
    }
    if (!made) return false;
    windows_[hwnd] = made;
    byHandle_[made] = hwnd;
    return true;
  }

  void DetachWindow(HWND hwnd) override {
    auto it = windows_.find(hwnd);
    if (it == windows_.end()) return;
    if (coveredBy_ == hwnd) {
      RemoveCovers();
      coveredBy_ = nullptr;
    }
    // The host's window is free again for the next window that covers the screen.
    if (lent_ == hwnd) {
      lent_ = nullptr;
      lentGone_ = false;
    }
    if (it->second) {
      byHandle_.erase(it->second);
      sys::Destroy(it->second);
    }
    windows_.erase(it);
  }

  void WindowShown(HWND hwnd, bool shown) override {
    const sys::Handle window = Of(hwnd);
    if (!window) return;
    sys::Show(window, shown);
    if (hwnd == coveredBy_) {
      coversShown_ = shown;
      for (sys::Handle cover : covers_) sys::Show(cover, shown);
    }
  }

  void WindowMoved(HWND hwnd) override {
    const sys::Handle window = Of(hwnd);
    const winsys::Window* w = winsys::Find(hwnd);
    if (!window || !w || hwnd == coveredBy_ || hwnd == lent_) return;
    sys::Place(window, {w->rect.left, w->rect.top, w->Width(), w->Height()});
  }

  void WindowTextChanged(HWND hwnd) override {
    if (const sys::Handle window = Of(hwnd)) sys::SetTitle(window, winsys::Find(hwnd)->text);
  }

  void WindowActivated(HWND hwnd) override {
    if (const sys::Handle window = Of(hwnd)) sys::Activate(window);
  }

  void CursorChanged(HCURSOR cursor, bool visible) override {
    cursor_ = cursor;
    cursorVisible_ = visible;
    if (started_) ApplyCursor();
  }

  bool WindowSeen(HWND hwnd) override {
    const sys::Handle window = Of(hwnd);
    if (!window) return true;
    const sys::Sight sight = sys::SightOf(window);
    return !sight.minimized && !sight.covered && !sight.displayOff;
  }

  // Listener
  void Key(int systemKey, int scanCode, bool down, bool repeat, bool altHeld, bool controlHeld) override {
    winsys::input::Key(VirtualKeyFromSystem(systemKey), scanCode, down, repeat, altHeld, controlHeld);
  }

  void PointerMoved(sys::Handle window, int x, int y) override {
    if (Settling()) return;
    const HWND hwnd = ByHandle(window);
    const POINT p = InClient(hwnd, x, y);
    winsys::input::MouseMoved(hwnd, p.x, p.y);
  }

  void ButtonChanged(sys::Handle window, sys::Button button, bool down, int x, int y) override {
    const HWND hwnd = ByHandle(window);
    const POINT p = InClient(hwnd, x, y);
    const MouseButton ours = button == sys::Button::Left    ? MouseButton::Left
                             : button == sys::Button::Right ? MouseButton::Right
                                                            : MouseButton::Middle;
    winsys::input::MouseButton(hwnd, ours, down, p.x, p.y);
  }

  void Wheel(sys::Handle window, int notches, int x, int y) override {
    const HWND hwnd = ByHandle(window);
    const POINT p = InClient(hwnd, x, y);
    winsys::input::MouseWheel(hwnd, notches, p.x, p.y);
  }

  void Activated(sys::Handle window) override {
    if (const HWND hwnd = ByHandle(window)) winsys::input::Activated(hwnd);
  }

  void ProgramDeactivated() override { winsys::input::Deactivated(); }

  void Exposed(sys::Handle window) override {
    if (const HWND hwnd = ByHandle(window)) winsys::input::Exposed(hwnd);
  }

  bool PaintsEverything(sys::Handle window) override {
    const winsys::Window* w = winsys::Find(ByHandle(window));
    return w && w->paintHandler;
  }

  void CloseRequested(sys::Handle window) override {
    if (const HWND hwnd = ByHandle(window)) winsys::input::CloseRequested(hwnd);
  }

  void ClientChanged(sys::Handle window, ScreenArea client) override {
    const HWND hwnd = ByHandle(window);
    winsys::Window* w = winsys::Find(hwnd);
    if (!w) return;
    const int width = w->Width(), height = w->Height();
    w->rect = {client.x, client.y, client.x + width, client.y + height};
    winsys::input::Resized(hwnd, client.w, client.h);
  }

  void DisplayChanged() override { FollowMonitors(); }

  void DestroyedBySystem(sys::Handle window) override {
    auto own = byHandle_.find(window);
    if (own == byHandle_.end()) return;
    const HWND hwnd = own->second;
    // Gone for good: nothing may draw into it or place it any more.
    byHandle_.erase(own);
    windows_[hwnd] = 0;
    if (hwnd == lent_) lentGone_ = true;
    winsys::input::CloseRequested(hwnd);
  }

  // The system window of a top-level window of ours, or of the one a child of ours lies in.
  sys::Handle Of(HWND hwnd) const {
    auto it = windows_.find(winsys::TopLevelOf(hwnd));
    if (it == windows_.end()) return 0;
    return it->second;
  }

  bool DrawsIntoPreview() const { return lent_ != nullptr; }

 private:
  bool Start() {
    if (tried_) return started_;
    tried_ = true;
    started_ = sys::Start(*this, startError_);
    if (started_) {
      placement_ = PlaceOnMonitors(sys::Monitors());
      ApplyCursor();
    }
    return started_;
  }

  HWND ByHandle(sys::Handle window) const {
    auto own = byHandle_.find(window);
    if (own != byHandle_.end()) return own->second;
    // A cover's input, focus and close button are the show's.
    for (sys::Handle cover : covers_)
      if (cover == window) return coveredBy_;
    return nullptr;
  }

  // A screen position in the client pixels of our window; over a cover, relative to the show's
  // top left corner, outside its area.
  static POINT InClient(HWND hwnd, int x, int y) {
    const winsys::Window* w = winsys::Find(hwnd);
    return w ? POINT{x - w->rect.left, y - w->rect.top} : POINT{x, y};
  }

  void PlaceCovers() {
    RemoveCovers();
    if (!placement_) return;
    for (const ScreenArea& area : placement_->covers) {
      std::string error;
      // Without a cover that monitor shows the desktop, which is no reason to show no show.
      if (const sys::Handle cover = sys::CreateCover(area, error)) {
        covers_.push_back(cover);
        if (coversShown_) sys::Show(cover, true);
      }
    }
  }

  void RemoveCovers() {
    for (sys::Handle cover : covers_) sys::Destroy(cover);
    covers_.clear();
  }

  // The show and the covers go over the monitors as they are now; where the system cannot say,
  // everything stays where it was.
  void FollowMonitors() {
    const std::optional<MonitorPlacement> placement = PlaceOnMonitors(sys::Monitors());
    if (!placement || (placement_ && placement->shown == placement_->shown &&
                       placement->covers == placement_->covers))
      return;
    placement_ = placement;
    if (!coveredBy_ || !Of(coveredBy_)) return;
    const ScreenArea& shown = placement_->shown;
    sys::Place(Of(coveredBy_), shown);
    if (winsys::Window* w = winsys::Find(coveredBy_)) {
      const int width = w->Width(), height = w->Height();
      w->rect = {shown.x, shown.y, shown.x + width, shown.y + height};
    }
    winsys::input::Resized(coveredBy_, shown.w, shown.h);
    PlaceCovers();
    settleUntil_ = sys::Milliseconds() + kMonitorSettleMs;
  }

  bool Settling() const { return settleUntil_ != 0 && sys::Milliseconds() < settleUntil_; }

  // The lent window keeps the host's size; when the host's window goes, ours gets its close, once.
  void FollowLentWindow() {
    if (!lent_ || lentGone_) return;
    const sys::Handle window = Of(lent_);
    const std::optional<ScreenArea> area = window ? sys::FollowParent(window) : std::nullopt;
    winsys::Window* w = winsys::Find(lent_);
    if (!w) return;
    if (!area) {
      lentGone_ = true;
      winsys::input::CloseRequested(lent_);
      return;
    }
    const int width = w->Width(), height = w->Height();
    w->rect = {area->x, area->y, area->x + width, area->y + height};
    winsys::input::Resized(lent_, area->w, area->h);
  }

  void ApplyCursor() { sys::ShowPointer(cursorVisible_ ? SystemCursorFor(cursor_) : 0); }

  sys::Cursor SystemCursorFor(HCURSOR cursor) {
    const winsys::IconObject* image = winsys::IconOf(cursor);
    if (!image) return 0;
    auto it = cursors_.find(cursor);
    if (it != cursors_.end()) return it->second;
    sys::Cursor made = 0;
    if (const int id = image->systemCursor) {
      // The IDC_* names are no constant expressions, so their ids are compared one by one.
      const sys::StandardShape shape = id == RESOURCE_ID(IDC_WAIT)    ? sys::StandardShape::Wait
                                       : id == RESOURCE_ID(IDC_CROSS) ? sys::StandardShape::Cross
                                                                      : sys::StandardShape::Arrow;
      made = sys::StandardCursor(shape);
    } else {
      made = sys::MakeCursor(image->width, image->height, {image->hotSpot.x, image->hotSpot.y}, image->rgba);
    }
    // A picture the system cannot make a cursor of still shows a pointer.
    if (!made) made = sys::StandardCursor(sys::StandardShape::Arrow);
    cursors_[cursor] = made;
    return made;
  }

  bool tried_ = false;
  bool started_ = false;
  std::string startError_;
  std::optional<MonitorPlacement> placement_;  // where the show and the covers go
  std::map<HWND, sys::Handle> windows_;
  std::map<sys::Handle, HWND> byHandle_;
  HWND coveredBy_ = nullptr;  // the window that covers the screen, whose covers black out the rest
  std::vector<sys::Handle> covers_;
  bool coversShown_ = false;
  std::uint64_t settleUntil_ = 0;  // pointer motion is ignored until then
  HWND lent_ = nullptr;            // drawn into the host's window as a child of it
  bool lentGone_ = false;          // the host's window is known to be gone
  HCURSOR cursor_ = GetCursor();
  bool cursorVisible_ = true;
  std::map<HCURSOR, sys::Cursor> cursors_;
};

WindowsEventSource& TheWindowsSource() {
  static WindowsEventSource source;
  return source;
}

WindowsEventSource* Installed() { return dynamic_cast<WindowsEventSource*>(&CurrentEventSource()); }

}  // namespace

void UseWindowsEventSource() { SetEventSource(&TheWindowsSource()); }

std::uintptr_t NativeWindowFromHwnd(HWND hwnd) {
  const WindowsEventSource* source = Installed();
  return source ? source->Of(hwnd) : 0;
}

bool DrawsIntoNativePreview() {
  const WindowsEventSource* source = Installed();
  return source != nullptr && source->DrawsIntoPreview();
}

void SetNativePaintHandler(HWND hwnd, std::function<void()> handler) {
  if (winsys::Window* w = winsys::Find(hwnd)) w->paintHandler = std::move(handler);
}
