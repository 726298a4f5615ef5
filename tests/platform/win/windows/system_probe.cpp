/*
 * Inspects and drives native windows for tests that see plain types only. A handle is an HWND
 * carried as an integer and turned back at each call. Queries copy the system's answers of that
 * moment into a Facts. Posted input merely enters the window's queue, so the caller must dispatch
 * messages before it takes effect, while the deactivation is sent and handled before the call
 * returns. Host windows share one class, registered at the first request, and a Wine setting is
 * written before main starts.
 */
#include <windows.h>

#include "system_probe.h"

namespace probe {
namespace {

HWND H(Handle window) { return reinterpret_cast<HWND>(window); }

LRESULT CALLBACK HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Window sizes include the frame, so the client rectangle is grown outwards by it. Left and top
// become negative: with borders of 8, a client width of 300 gives -8 to 308, so callers must take
// right minus left, 316, and not right alone.
RECT OuterFor(int clientWidth, int clientHeight, DWORD style) {
  RECT r{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&r, style, FALSE, 0);
  return r;
}

constexpr DWORD kHostStyle = WS_OVERLAPPEDWINDOW;

}  // namespace

Facts FactsOf(Handle window) {
  HWND hwnd = H(window);
  Facts f{};
  f.exists = IsWindow(hwnd) != FALSE;
  // For a handle that is gone, all other facts stay zero.
  if (!f.exists) return f;
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
  f.popup = (style & WS_POPUP) != 0;
  f.child = (style & WS_CHILD) != 0;
  // WS_CAPTION is two bits, one of them WS_BORDER, so the whole mask is compared; a mere border
  // would pass a test for nonzero.
  f.caption = (style & WS_CAPTION) == WS_CAPTION;
  f.topmost = (exStyle & WS_EX_TOPMOST) != 0;
  f.visible = (style & WS_VISIBLE) != 0;
  f.disabled = (style & WS_DISABLED) != 0;
  // For a top-level window GetAncestor gives the desktop, which is turned into 0, so a nonzero
  // parent means a real one.
  f.parent = reinterpret_cast<Handle>(GetAncestor(hwnd, GA_PARENT) == GetDesktopWindow() ? nullptr
                                                                                       : GetAncestor(hwnd, GA_PARENT));
  RECT r{};
  GetWindowRect(hwnd, &r);
  f.left = r.left;
  f.top = r.top;
  f.width = r.right - r.left;
  f.height = r.bottom - r.top;
  // A client rectangle starts at 0,0, so its right and bottom are the size; the place on the
  // screen has to come from ClientToScreen.
  RECT c{};
  GetClientRect(hwnd, &c);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  f.clientLeft = origin.x;
  f.clientTop = origin.y;
  f.clientWidth = c.right;
  f.clientHeight = c.bottom;
  return f;
}

Facts PrimaryMonitor() {
  MONITORINFO info{};
  // The system reads the size to know which structure it was given, and fails the call without it.
  info.cbSize = sizeof info;
  GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
  Facts f{};
  f.exists = true;
  f.left = info.rcMonitor.left;
  f.top = info.rcMonitor.top;
  f.width = info.rcMonitor.right - info.rcMonitor.left;
  f.height = info.rcMonitor.bottom - info.rcMonitor.top;
  return f;
}

int MonitorCount() { return GetSystemMetrics(SM_CMONITORS); }

void PostKey(Handle window, Key key, bool down, bool altHeld) {
  // Both tables are indexed by the value of Key and must keep its order: Escape, Left, A, F4, Alt.
  static constexpr WORD kCodes[] = {VK_ESCAPE, VK_LEFT, 'A', VK_F4, VK_MENU};
  static constexpr BYTE kScans[] = {0x01, 0x4B, 0x1E, 0x3E, 0x38};
  const int index = static_cast<int>(key);
  // The repeat count, 1, is in the low bits and the scan code starts at bit 16; bit 29 says Alt is
  // held, and bits 30 and 31 mark a release. Escape gives 0x00010001 pressed and 0xC0010001
  // released.
  LPARAM lParam = 1 | (LPARAM{kScans[index]} << 16);
  if (altHeld) lParam |= LPARAM{1} << 29;
  if (!down) lParam |= (LPARAM{1} << 30) | (LPARAM{1} << 31);
  // Alt pressed alone is a system key too, even when the caller does not say it is held.
  const bool system = altHeld || key == Key::Alt;
  const UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  PostMessageW(H(window), message, kCodes[index], lParam);
}

void PostMove(Handle window, int x, int y) { PostMessageW(H(window), WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }

void PostLeftButton(Handle window, bool down, int x, int y) {
  PostMessageW(H(window), down ? WM_LBUTTONDOWN : WM_LBUTTONUP, down ? MK_LBUTTON : 0, MAKELPARAM(x, y));
}

void PostClose(Handle window) { PostMessageW(H(window), WM_CLOSE, 0, 0); }

void SendProgramDeactivated(Handle window) { SendMessageW(H(window), WM_ACTIVATEAPP, FALSE, 0); }

void Invalidate(Handle window) { InvalidateRect(H(window), nullptr, TRUE); }

Handle MakeHost(int clientWidth, int clientHeight) {
  // The class can be registered once in a process, so the result is kept and later hosts reuse it.
  static const bool registered = [] {
    WNDCLASSW cls{};
    cls.lpfnWndProc = HostProc;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.lpszClassName = L"ProbeHost";
    cls.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    return RegisterClassW(&cls) != 0;
  }();
  if (!registered) return 0;
  const RECT r = OuterFor(clientWidth, clientHeight, kHostStyle);
  HWND hwnd = CreateWindowExW(0, L"ProbeHost", L"host", kHostStyle | WS_VISIBLE, 0, 0, r.right - r.left,
                              r.bottom - r.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  return reinterpret_cast<Handle>(hwnd);
}

void ResizeHost(Handle host, int clientWidth, int clientHeight) {
  const RECT r = OuterFor(clientWidth, clientHeight, kHostStyle);
  // The two zeros are ignored because of SWP_NOMOVE: the host keeps its place and its order among
  // the windows.
  SetWindowPos(H(host), nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Destroy(Handle window) { DestroyWindow(H(window)); }

std::string DecimalId(Handle window) {
  // Window handles have 32 significant bits even in a 64-bit program, so the cut loses nothing.
  return std::to_string(static_cast<unsigned long>(static_cast<DWORD>(reinterpret_cast<UINT_PTR>(H(window)))));
}

void Minimize(Handle window) { ShowWindow(H(window), SW_MINIMIZE); }
void Restore(Handle window) { ShowWindow(H(window), SW_RESTORE); }

void PutPointer(int x, int y) { SetCursorPos(x, y); }

Shape PointerShape() {
  CURSORINFO info{};
  info.cbSize = sizeof info;
  if (!GetCursorInfo(&info) || !info.hCursor) return Shape::None;
  // The system's arrow is a shared cursor, and loading it again gives the same handle, so
  // comparing handles is enough.
  return info.hCursor == LoadCursorA(nullptr, IDC_ARROW) ? Shape::Arrow : Shape::Other;
}

}  // namespace probe

namespace {
// Without a window manager on the test's display, Wine waits two seconds for one each time a
// window it hands to a manager is hidden; windows it does not hand over are hidden at once. Set
// for this program alone, before its first window.
const bool g_unmanaged = [] {
  HKEY key = nullptr;
  // Wine looks these settings up by the name of the running program, so the key must follow the
  // test's executable if that is renamed.
  if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\AppDefaults\\windows_event_source_test.exe\\X11 Driver", 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return false;
  const wchar_t no[] = L"N";
  // The size is in bytes and counts the closing zero: two wide characters, four bytes.
  RegSetValueExW(key, L"Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>(no), sizeof no);
  RegCloseKey(key);
  return true;
}();
}  // namespace

namespace probe {

// Injected input goes to whichever window has the keyboard, unlike PostKey, which names its
// window.
void TypeEscape() {
  INPUT inputs[2]{};
  for (INPUT& in : inputs) {
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = VK_ESCAPE;
  }
  inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, inputs, sizeof(INPUT));
}

void ClickAt(int x, int y) {
  // The button events below carry no position, so the pointer must be in place before they are
  // sent.
  SetCursorPos(x, y);
  INPUT inputs[2]{};
  inputs[0].type = inputs[1].type = INPUT_MOUSE;
  inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, inputs, sizeof(INPUT));
}

}  // namespace probe
