// The test event source: the test acts as the user, and the input goes into the queue at once.
#include "platform/win/event_source.h"
#include "platform/win/input_router.h"
#include "platform/win/keyboard.h"
#include "platform/win/window.h"
#include "platform/win/window_system.h"

// The source in use until now is remembered and the destructor puts it back, so nested instances
// must end in the reverse order of their making.
ScriptedEvents::ScriptedEvents() : previous_(CurrentEventSource()) {
  SetEventSource(this);
  // CursorChanged brings only later changes, so the cursor already set is fetched here.
  cursor_ = GetCursor();
}

ScriptedEvents::~ScriptedEvents() { SetEventSource(&previous_); }

void ScriptedEvents::SetScreenSize(int width, int height) { screen_ = {width, height}; }

// Places the pointer without any input, unlike MoveMouse.
void ScriptedEvents::SetPointer(int x, int y) { pointer_ = {x, y}; }

// The position is a screen one, while the router gets it relative to the window: (130, 90) over a
// window whose corner is at (100, 50) arrives as (30, 40). Over no window only the stored position
// changes.
void ScriptedEvents::MoveMouse(int x, int y) {
  pointer_ = {x, y};
  if (HWND under = winsys::TopLevelWindowAt(pointer_)) {
    const RECT& r = winsys::Find(under)->rect;
    winsys::input::MouseMoved(under, x - r.left, y - r.top);
  }
}

void ScriptedEvents::Button(MouseButton button, bool down) {
  HWND under = winsys::TopLevelWindowAt(pointer_);
  if (!under) return;
  const RECT& r = winsys::Find(under)->rect;
  winsys::input::MouseButton(under, button, down, pointer_.x - r.left, pointer_.y - r.top);
}

void ScriptedEvents::PressButton(MouseButton button) { Button(button, true); }

void ScriptedEvents::ReleaseButton(MouseButton button) { Button(button, false); }

// Codes outside keys_ are dropped before they can index it.
void ScriptedEvents::Key(int vk, bool down) {
  if (vk < 0 || vk >= VK_COUNT) return;
  // Must be read before the next line overwrites the old state: a second press without a release
  // counts as a repeat, a release does not.
  const bool repeat = down && keys_[vk];
  keys_[vk] = down;
  // Alt and Control are read after the store, so pressing VK_MENU itself already reports Alt as
  // down.
  winsys::input::Key(vk, vk, down, repeat, keys_[VK_MENU], keys_[VK_CONTROL]);
}

void ScriptedEvents::PressKey(int vk) { Key(vk, true); }

void ScriptedEvents::ReleaseKey(int vk) { Key(vk, false); }

void ScriptedEvents::TypeKey(int vk) {
  PressKey(vk);
  ReleaseKey(vk);
}

bool ScriptedEvents::IsKeyDown(int vk) { return vk >= 0 && vk < VK_COUNT && keys_[vk]; }

void ScriptedEvents::SwitchAway() { winsys::input::Deactivated(); }

void ScriptedEvents::SwitchTo(HWND hwnd) { winsys::input::Activated(hwnd); }

void ScriptedEvents::Expose(HWND hwnd) { winsys::input::Exposed(hwnd); }

void ScriptedEvents::Close(HWND hwnd) { winsys::input::CloseRequested(hwnd); }

void ScriptedEvents::SetDisplayMissing(bool missing) { displayMissing_ = missing; }

// No real window is made; `error` is written only on failure.
bool ScriptedEvents::AttachWindow(HWND, std::string& error) {
  if (!displayMissing_) return true;
  error = "no display to show a window on";
  return false;
}

void ScriptedEvents::CursorChanged(HCURSOR cursor, bool visible) {
  cursor_ = cursor;
  cursorVisible_ = visible;
}
