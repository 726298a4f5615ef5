// What a window does with a message that its own procedure leaves to the system.
#include "platform/win/keyboard.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "platform/win/window_system.h"

// The system keeps the low four bits of a system command for itself.
constexpr WPARAM kSysCommandMask = 0xFFF0;
// Bit 29 of a key message's lParam: Alt was held.
constexpr LPARAM kAltHeldBit = LPARAM{1} << 29;

LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const winsys::Window* w = winsys::Find(hwnd);
  if (!w) return 0;
  switch (message) {
    case WM_NCCREATE:
    case WM_NCACTIVATE:
      return TRUE;
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_SYSCOMMAND:
      if ((wParam & kSysCommandMask) == SC_CLOSE) SendMessageA(hwnd, WM_CLOSE, 0, 0);
      return 0;
    case WM_SYSKEYDOWN:
      // Alt+F4 asks the window to close, as the system menu's Close would.
      if (wParam == static_cast<WPARAM>(VK_F4) && (lParam & kAltHeldBit)) SendMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case WM_SETCURSOR: {
      // A child lets its parent decide first; over the client area the class cursor is shown.
      if (!w->IsTopLevel() && SendMessageA(w->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
      if (LOWORD(static_cast<std::uintptr_t>(lParam)) != HTCLIENT) return FALSE;
      SetCursor(w->cls.hCursor);
      return TRUE;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(hwnd, &paint);
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_SETTEXT:
      return SetWindowTextA(hwnd, reinterpret_cast<LPCSTR>(lParam));
    case WM_GETTEXT:
      return GetWindowTextA(hwnd, reinterpret_cast<LPSTR>(lParam), static_cast<int>(wParam));
    default:
      return 0;
  }
}
