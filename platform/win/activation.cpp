// The active window and the keyboard focus.
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "platform/win/window_system.h"

namespace winsys {
namespace {

HWND g_active = nullptr;
HWND g_focus = nullptr;
bool g_appActive = false;

}  // namespace

void Activate(HWND hwnd) {
  const Window* w = Find(hwnd);
  if (!w || w->destroying || g_active == hwnd) return;
  const HWND old = g_active;
  // The new state is stored before any message goes out, so a handler that asks for the active
  // window sees it, and a repeated Activate(hwnd) returns at once.
  g_active = hwnd;
  if (old) {
    SendMessageA(old, WM_NCACTIVATE, FALSE, 0);
    SendMessageA(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(hwnd));
  }
  if (!g_appActive) {
    g_appActive = true;
    for (HWND each : TopLevelWindows()) SendMessageA(each, WM_ACTIVATEAPP, TRUE, 0);
  }
  if (g_active != hwnd) return;  // a handler activated another window meanwhile
  BringToFront(hwnd);
  SendMessageA(hwnd, WM_NCACTIVATE, TRUE, 0);
  SendMessageA(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), reinterpret_cast<LPARAM>(old));
  if (g_active != hwnd || !IsWindow(hwnd)) return;
  CurrentEventSource().WindowActivated(hwnd);
  // g_active is hwnd by now, so SetFocus does not call back into Activate.
  if (!IsWithin(g_focus, hwnd)) SetFocus(hwnd);
}

void Deactivate() {
  const HWND old = g_active;
  const HWND focus = g_focus;
  // The state is cleared first and the messages are posted rather than sent, so no handler runs in
  // here and activates a window halfway through.
  g_active = nullptr;
  g_focus = nullptr;
  if (old) {
    PostFromSystem(old, WM_NCACTIVATE, FALSE, 0);
    PostFromSystem(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
  }
  if (g_appActive) {
    g_appActive = false;
    for (HWND each : TopLevelWindows()) PostFromSystem(each, WM_ACTIVATEAPP, FALSE, 0);
  }
  if (focus) PostFromSystem(focus, WM_KILLFOCUS, 0, 0);
}

void ForgetActivation(HWND hwnd) {
  if (g_focus == hwnd) g_focus = nullptr;
  if (g_active == hwnd) {
    // The system hands the activation to some other program's window.
    g_active = nullptr;
    g_appActive = false;
  }
}

void ResetActivation() {
  g_active = nullptr;
  g_focus = nullptr;
  g_appActive = false;
}

}  // namespace winsys

HWND SetFocus(HWND hwnd) {
  using namespace winsys;
  const HWND old = g_focus;
  if (hwnd) {
    const Window* w = Find(hwnd);
    if (!w || w->destroying) return nullptr;
    const HWND top = TopLevelOf(hwnd);
    if (g_active != top) Activate(top);
    if (g_active != top) return old;  // a handler refused to let it become active
  }
  if (g_focus == hwnd) return old;
  // Read again, because Activate may have moved the focus to the top-level window: for a child the
  // focus can go from old to top and then to hwnd, and top is the one told of the loss.
  const HWND previous = g_focus;
  g_focus = hwnd;
  if (previous) SendMessageA(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  // The WM_KILLFOCUS handler may have moved the focus on; hwnd must then not be told that it has
  // it.
  if (hwnd && g_focus == hwnd)
    SendMessageA(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  return previous;
}

HWND GetFocus() { return winsys::g_focus; }

HWND GetActiveWindow() { return winsys::g_active; }

HWND SetActiveWindow(HWND hwnd) {
  const HWND old = winsys::g_active;
  const winsys::Window* w = winsys::Find(hwnd);
  // A child window or an unknown handle leaves the activation as it was.
  if (w && w->IsTopLevel()) winsys::Activate(hwnd);
  return old;
}
