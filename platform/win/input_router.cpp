// User input turned into window messages, the same for every event source.
#include "platform/win/input_router.h"

#include "platform/win/keyboard.h"
#include "platform/win/message_queue.h"
#include "platform/win/window_system.h"

namespace winsys::input {
namespace {

// Indexed by the numeric value of MouseButton, so its order must match this one and that of
// kMessages.
bool g_held[3] = {};  // left, right, middle

// The casts keep the low 16 bits, so a negative position survives: -5 becomes 0xFFFB, which reads
// as -5 again when taken as signed.
LPARAM Position(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

// Bits of a key message's lParam besides the repeat count.
constexpr LPARAM kAltHeld = LPARAM{1} << 29;
constexpr LPARAM kWasDown = LPARAM{1} << 30;
constexpr LPARAM kReleased = LPARAM{1} << 31;

}  // namespace

WPARAM HeldFlags() {
  WPARAM flags = 0;
  if (g_held[0]) flags |= MK_LBUTTON;
  if (g_held[1]) flags |= MK_RBUTTON;
  if (g_held[2]) flags |= MK_MBUTTON;
  // The held bit is the sign bit of a SHORT, hence the test for a negative value.
  if (GetAsyncKeyState(VK_SHIFT) < 0) flags |= MK_SHIFT;
  if (GetAsyncKeyState(VK_CONTROL) < 0) flags |= MK_CONTROL;
  return flags;
}

void ResetHeldButtons() {
  for (bool& held : g_held) held = false;
}

void MouseMoved(HWND hwnd, int x, int y) {
  if (Find(hwnd)) PostFromSystem(hwnd, WM_MOUSEMOVE, HeldFlags(), Position(x, y));
}

void MouseButton(HWND hwnd, ::MouseButton button, bool down, int x, int y) {
  static constexpr UINT kMessages[3][2] = {
      {WM_LBUTTONUP, WM_LBUTTONDOWN}, {WM_RBUTTONUP, WM_RBUTTONDOWN}, {WM_MBUTTONUP, WM_MBUTTONDOWN}};
  const int index = static_cast<int>(button);
  // Noted before HeldFlags runs, so a press carries its own button's flag and a release does not.
  // It is noted even when the window is gone, or a button let go then would stay held.
  g_held[index] = down;
  if (Find(hwnd)) PostFromSystem(hwnd, kMessages[index][down ? 1 : 0], HeldFlags(), Position(x, y));
}

void MouseWheel(HWND hwnd, int notches, int x, int y) {
  if (!Find(hwnd)) return;
  // The distance is signed: one notch back is -120, stored as 0xFF88 in the high word.
  const WORD distance = static_cast<WORD>(static_cast<std::int16_t>(notches * WHEEL_DELTA));
  PostFromSystem(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<WORD>(HeldFlags()), distance), Position(x, y));
}

void Key(int vk, int scanCode, bool down, bool repeat, bool altHeld, bool controlHeld) {
  const HWND target = GetFocus() ? GetFocus() : GetActiveWindow();
  if (!target) return;
  const bool system = (altHeld && !controlHeld) || vk == VK_MENU || vk == VK_F10;
  const UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  // The repeat count is 1 even for a repeat, which shows in kWasDown instead. Releasing scan code
  // 0x1E without Alt gives 0xC01E0001: count 1, the code in bits 16-23, and bits 30 and 31.
  LPARAM lParam = 1 | (static_cast<LPARAM>(scanCode & 0xFF) << 16);
  if (altHeld) lParam |= kAltHeld;
  if (repeat || !down) lParam |= kWasDown;
  if (!down) lParam |= kReleased;
  PostFromSystem(target, message, static_cast<WPARAM>(vk), lParam);
}

void Activated(HWND hwnd) {
  const Window* w = Find(hwnd);
  // A window that is already active is left alone, so a repeated report does not activate it
  // twice.
  if (w && w->IsTopLevel() && GetActiveWindow() != hwnd) Activate(hwnd);
}

void Deactivated() { Deactivate(); }

void Exposed(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return;
  if (w->paintHandler) {
    // A copy: the handler may replace itself or destroy the window.
    const std::function<void()> handler = w->paintHandler;
    handler();
  }
  // The handler may have destroyed the window, so w must not be used any more; only the handle is
  // passed on.
  InvalidateRect(hwnd, nullptr, FALSE);
}

void CloseRequested(HWND hwnd) {
  if (Find(hwnd)) PostFromSystem(hwnd, WM_CLOSE, 0, 0);
}

void Resized(HWND hwnd, int width, int height) {
  Window* w = Find(hwnd);
  // A report of the size the window already has posts no WM_SIZE.
  if (!w || (w->Width() == width && w->Height() == height)) return;
  // The stored size changes at once, before the message is taken from the queue; the top left
  // corner stays put.
  w->rect.right = w->rect.left + width;
  w->rect.bottom = w->rect.top + height;
  PostFromSystem(hwnd, WM_SIZE, SIZE_RESTORED, Position(width, height));
  InvalidateRect(hwnd, nullptr, TRUE);
}

}  // namespace winsys::input
