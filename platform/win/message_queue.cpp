// The message queue: posted messages and input in the order they came, then the quit request,
// then paint requests.
#include <algorithm>
#include <deque>

#include "platform/win/clock.h"
#include "platform/win/keyboard.h"
#include "platform/win/message_queue.h"
#include "platform/win/window_system.h"

namespace winsys {
namespace {

std::deque<MSG> g_posted;
// The quit is a flag and no queue entry, which lets posted messages go first. Two requests before
// it is handed out give one WM_QUIT, with the later code.
bool g_quitPending = false;
int g_quitCode = 0;

// How long GetMessageA lets the source wait before it looks at signals and the queue again.
constexpr DWORD kWaitSliceMs = 50;

// Only two zeros lift the filter; a minimum of 0 with a maximum above it is an ordinary range.
bool InRange(UINT message, UINT filterMin, UINT filterMax) {
  return (filterMin == 0 && filterMax == 0) || (message >= filterMin && message <= filterMax);
}

bool Matches(const MSG& m, HWND hwnd, UINT filterMin, UINT filterMax) {
  return InRange(m.message, filterMin, filterMax) && (!hwnd || IsWithin(m.hwnd, hwnd));
}

// Time and pointer position are those of this call, so a quit or paint message carries the moment
// it was handed out, not the moment it was asked for.
MSG Make(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return MSG{hwnd, message, wParam, lParam, timeGetTime(), CurrentEventSource().PointerPosition()};
}

bool IsMouseMessage(UINT message) { return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST; }

// Called when a message is removed, not when it is merely looked at, so that GetKeyState keeps
// step with what the program has taken.
void NoteIfKey(const MSG& m) {
  if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) NoteKeyMessage(static_cast<int>(m.wParam), true);
  if (m.message == WM_KEYUP || m.message == WM_SYSKEYUP) NoteKeyMessage(static_cast<int>(m.wParam), false);
}

// The character a key gives, 0 for a key that gives none.
int CharacterOf(int vk) {
  // As of the key's own message, not of now: later input must not change what it typed.
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool control = GetKeyState(VK_CONTROL) < 0;
  if (vk >= 'A' && vk <= 'Z') {
    // Control wins over Shift and maps the letters to 1 to 26: Control with C gives 3.
    if (control) return vk - 'A' + 1;
    return shift ? vk : vk - 'A' + 'a';
  }
  if (vk >= '0' && vk <= '9') return vk;
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return '0' + (vk - VK_NUMPAD0);
  switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_ESCAPE: return 0x1B;
    case VK_BACK: return 0x08;
    case VK_TAB: return '\t';
    default: return 0;
  }
}

}  // namespace

// Does not check hwnd; PostMessageA does so before it calls this.
void PostFromSystem(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  g_posted.push_back(Make(hwnd, message, wParam, lParam));
}

void DropMessagesFor(HWND hwnd) {
  // Matches this exact handle, so messages for other windows and for the program itself stay
  // queued.
  std::erase_if(g_posted, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
}

void ResetQueue() {
  g_posted.clear();
  g_quitPending = false;
  g_quitCode = 0;
}

bool QuitPending() { return g_quitPending; }

}  // namespace winsys

BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd && !winsys::Find(hwnd)) return FALSE;
  winsys::PostFromSystem(hwnd, message, wParam, lParam);
  return TRUE;
}

LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const winsys::Window* w = winsys::Find(hwnd);
  // The procedure runs inside this call, past the queue. w is not touched afterwards, so the
  // procedure may destroy its own window.
  return w ? w->proc(hwnd, message, wParam, lParam) : 0;
}

BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
  using namespace winsys;
  if (!msg) return FALSE;
  DeliverTerminationRequests();
  // Pumping comes before the search: input it adds can be found in this same call, and adding to
  // the deque later would invalidate the iterator.
  CurrentEventSource().Pump();
  const bool remove = (removeFlags & PM_REMOVE) != 0;

  auto it = std::find_if(g_posted.begin(), g_posted.end(),
                         [&](const MSG& m) { return Matches(m, hwnd, filterMin, filterMax); });
  if (it != g_posted.end()) {
    *msg = *it;
    if (remove) {
      // Erased before WM_SETCURSOR is sent, since the window's procedure may post or take messages
      // itself and so invalidate the iterator.
      g_posted.erase(it);
      NoteIfKey(*msg);
      if (IsMouseMessage(msg->message) && Find(msg->hwnd))
        SendMessageA(msg->hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(msg->hwnd),
                     MAKELPARAM(HTCLIENT, static_cast<WORD>(msg->message)));
    }
    return TRUE;
  }
  // A call for one particular window never gets the quit, nor does one whose filter leaves out
  // WM_QUIT; it stays pending for a later call.
  if (g_quitPending && !hwnd && InRange(WM_QUIT, filterMin, filterMax)) {
    *msg = Make(nullptr, WM_QUIT, static_cast<WPARAM>(g_quitCode), 0);
    if (remove) g_quitPending = false;
    return TRUE;
  }
  if (InRange(WM_PAINT, filterMin, filterMax)) {
    // A paint request stays until the window is validated, so it is never removed here.
    if (HWND needing = WindowNeedingPaint(hwnd)) {
      *msg = Make(needing, WM_PAINT, 0, 0);
      return TRUE;
    }
  }
  return FALSE;
}

BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  // -1 is not zero, so a loop that tests only for nonzero would take this failure for a message.
  if (!msg) return -1;
  for (;;) {
    if (PeekMessageA(msg, hwnd, filterMin, filterMax, PM_REMOVE)) return msg->message == WM_QUIT ? 0 : TRUE;
    // Asked after the queue was searched, and again on each round, because the window can go away
    // while this waits.
    if (hwnd && !IsWindow(hwnd)) return -1;
    if (!CurrentEventSource().Wait(winsys::kWaitSliceMs)) return -1;
  }
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  // The Shift and Control states follow the messages removed so far, so translate a key before
  // taking the next message. With Shift's release still queued, the A key still gives 'A'.
  const int ch = winsys::CharacterOf(static_cast<int>(msg->wParam));
  if (!ch) return FALSE;
  // The character comes next, before any input that followed the key.
  winsys::g_posted.push_front(winsys::Make(msg->hwnd, msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR,
                                           static_cast<WPARAM>(ch), msg->lParam));
  return TRUE;
}

LRESULT DispatchMessageA(const MSG* msg) {
  // Messages for the program itself and WM_QUIT have no window and end here.
  if (!msg || !msg->hwnd) return 0;
  return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void PostQuitMessage(int exitCode) {
  winsys::g_quitPending = true;
  winsys::g_quitCode = exitCode;
}
