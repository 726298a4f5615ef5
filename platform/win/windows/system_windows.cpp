// The system half of the Windows event source: the system's windows and what they hear.
// clang-format off
#include <initguid.h>  // before the system's headers: they then define the display's power GUID
#include <windows.h>
// clang-format on
#include <dwmapi.h>
#include <windowsx.h>

#include <climits>
#include <map>

#include "platform/win/windows/system_windows.h"

namespace system_windows {
namespace {

constexpr wchar_t kClassName[] = L"FlarnexWindow";
// The program's icon in its resources, shown by the taskbar and the frame.
constexpr WORD kProgramIcon = 128;

enum class Role { Screen, Cover, Framed, Child };

struct Known {
  Role role;
  bool destroying;  // destroyed here, not by the system
};

Listener* g_listener = nullptr;
std::map<HWND, Known> g_windows;
HCURSOR g_pointer = nullptr;
bool g_pointerChosen = false;
POINT g_lastPointer{INT_MIN, INT_MIN};
bool g_displayOff = false;
HPOWERNOTIFY g_powerNotice = nullptr;  // the monitors' power state, told to g_powerWindow
HWND g_powerWindow = nullptr;
// Whether a window is covered is asked several times a frame; the answer holds for a while, as
// going through the windows in front takes longer than asking.
constexpr std::uint64_t kCoverAnswerMs = 250;
HWND g_coverAsked = nullptr;
std::uint64_t g_coverAskedAt = 0;
bool g_covered = false;

HWND ToHwnd(Handle window) { return reinterpret_cast<HWND>(window); }
Handle ToHandle(HWND hwnd) { return reinterpret_cast<Handle>(hwnd); }

std::wstring Wide(const std::string& text) {
  if (text.empty()) return {};
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

std::string ErrorText(const char* what) {
  return std::string(what) + " (system error " + std::to_string(GetLastError()) + ")";
}

const Known* Find(HWND hwnd) {
  auto it = g_windows.find(hwnd);
  return it == g_windows.end() ? nullptr : &it->second;
}

POINT ClientPointOnScreen(HWND hwnd, LPARAM lParam) {
  POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ClientToScreen(hwnd, &p);
  return p;
}

ScreenArea ClientOnScreen(HWND hwnd) {
  RECT client{};
  GetClientRect(hwnd, &client);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  return {origin.x, origin.y, client.right, client.bottom};
}

void KeyMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
  const bool wasDown = (lParam & (LPARAM{1} << 30)) != 0;
  g_listener->Key(static_cast<int>(wParam), static_cast<int>((lParam >> 16) & 0xFF), down, down && wasDown,
                  (lParam & (LPARAM{1} << 29)) != 0, GetKeyState(VK_CONTROL) < 0);
}

void ButtonMessage(HWND hwnd, Button button, bool down, LPARAM lParam) {
  const POINT p = ClientPointOnScreen(hwnd, lParam);
  g_lastPointer = p;
  g_listener->ButtonChanged(ToHandle(hwnd), button, down, p.x, p.y);
}

// The system sends a move with every change of the windows under a pointer that stands still,
// and whenever a window is shown; only one to a new place is the user's.
void PointerMove(HWND hwnd, LPARAM lParam) {
  const POINT p = ClientPointOnScreen(hwnd, lParam);
  if (p.x == g_lastPointer.x && p.y == g_lastPointer.y) return;
  g_lastPointer = p;
  g_listener->PointerMoved(ToHandle(hwnd), p.x, p.y);
}

void NotePowerSetting(LPARAM lParam) {
  const auto* setting = reinterpret_cast<const POWERBROADCAST_SETTING*>(lParam);
  if (setting && IsEqualGUID(setting->PowerSetting, GUID_CONSOLE_DISPLAY_STATE) &&
      setting->DataLength >= sizeof(DWORD)) {
    // 0 off, 1 on, 2 dimmed (still seen).
    g_displayOff = *reinterpret_cast<const DWORD*>(setting->Data) == 0;
  }
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const Known* known = Find(hwnd);
  if (!known || !g_listener) return DefWindowProcW(hwnd, message, wParam, lParam);
  const Role role = known->role;
  switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
      // The window system makes its own characters and system commands (Alt+F4 among them) from
      // these; the system's would enter menus our windows do not have.
      KeyMessage(message, wParam, lParam);
      return 0;
    case WM_MOUSEMOVE:
      PointerMove(hwnd, lParam);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      ButtonMessage(hwnd, Button::Left, message == WM_LBUTTONDOWN, lParam);
      return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      ButtonMessage(hwnd, Button::Right, message == WM_RBUTTONDOWN, lParam);
      return 0;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      ButtonMessage(hwnd, Button::Middle, message == WM_MBUTTONDOWN, lParam);
      return 0;
    case WM_MOUSEWHEEL:
      // Already the screen's position.
      g_listener->Wheel(ToHandle(hwnd), GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA, GET_X_LPARAM(lParam),
                        GET_Y_LPARAM(lParam));
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT && g_pointerChosen) {
        SetCursor(g_pointer);
        return TRUE;
      }
      break;
    case WM_MOUSEACTIVATE:
      if (role == Role::Cover) return MA_NOACTIVATE;
      break;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) g_listener->Activated(ToHandle(hwnd));
      break;
    case WM_ACTIVATEAPP:
      if (!wParam) g_listener->ProgramDeactivated();
      break;
    case WM_ERASEBKGND:
      if (role != Role::Cover && g_listener->PaintsEverything(ToHandle(hwnd))) return 1;
      break;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(hwnd, &paint);
      EndPaint(hwnd, &paint);
      if (role != Role::Cover) g_listener->Exposed(ToHandle(hwnd));
      return 0;
    }
    case WM_CLOSE:
      // Our window decides whether it closes.
      g_listener->CloseRequested(ToHandle(hwnd));
      return 0;
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_CLOSE:
          g_listener->CloseRequested(ToHandle(hwnd));
          return 0;
        case SC_KEYMENU:
          return 0;
        case SC_SCREENSAVE:
          // No other screen saver starts over the show.
          if (role == Role::Screen || role == Role::Cover || role == Role::Child) return 0;
          break;
        default:
          break;
      }
      break;
    case WM_MOVE:
    case WM_SIZE:
      if (role == Role::Framed && !IsIconic(hwnd)) g_listener->ClientChanged(ToHandle(hwnd), ClientOnScreen(hwnd));
      break;
    case WM_DISPLAYCHANGE:
      g_listener->DisplayChanged();
      break;
    case WM_POWERBROADCAST:
      if (wParam == PBT_POWERSETTINGCHANGE) NotePowerSetting(lParam);
      return TRUE;
    case WM_DESTROY:
      if (!known->destroying) g_listener->DestroyedBySystem(ToHandle(hwnd));
      break;
    case WM_NCDESTROY:
      g_windows.erase(hwnd);
      if (hwnd == g_powerWindow) {
        // The next window made hears of the monitors' power instead.
        UnregisterPowerSettingNotification(g_powerNotice);
        g_powerNotice = nullptr;
        g_powerWindow = nullptr;
        g_displayOff = false;
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND Make(Role role, DWORD exStyle, const std::wstring& title, DWORD style, RECT outer, HWND parent,
          std::string& error) {
  HWND hwnd = CreateWindowExW(exStyle, kClassName, title.c_str(), style, outer.left, outer.top, outer.right - outer.left,
                              outer.bottom - outer.top, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!hwnd) {
    error = ErrorText("cannot create a window");
    return nullptr;
  }
  // Known from here on; the messages of its making need no listener.
  g_windows[hwnd] = {role, false};
  // The system tells the monitors' power state at once, and every change of it from then on.
  if (!g_powerNotice && role != Role::Cover) {
    g_powerNotice = RegisterPowerSettingNotification(hwnd, &GUID_CONSOLE_DISPLAY_STATE, DEVICE_NOTIFY_WINDOW_HANDLE);
    if (g_powerNotice) g_powerWindow = hwnd;
  }
  return hwnd;
}

// Whether the windows in front of the top-level window hwnd lies in hide all of it. Where the
// system composes the screen, a covered window still draws into all of its area, so what lies
// in front is looked at rather than what is left to draw into. A window that may let what lies
// behind show through (layered or transparent) hides nothing, nor one the compositor keeps off
// the screen (cloaked).
bool Covered(HWND hwnd) {
  HWND top = GetAncestor(hwnd, GA_ROOT);
  RECT area{};
  if (!top || !GetWindowRect(top, &area)) return false;
  HRGN left = CreateRectRgnIndirect(&area);
  HRGN other = CreateRectRgn(0, 0, 0, 0);
  bool covered = false;
  for (HWND w = GetWindow(top, GW_HWNDPREV); w && left && other; w = GetWindow(w, GW_HWNDPREV)) {
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(w, GWL_EXSTYLE));
    DWORD cloaked = 0;
    RECT r{};
    if (!IsWindowVisible(w) || IsIconic(w) || (exStyle & (WS_EX_LAYERED | WS_EX_TRANSPARENT)) ||
        (DwmGetWindowAttribute(w, DWMWA_CLOAKED, &cloaked, sizeof cloaked) == S_OK && cloaked) || !GetWindowRect(w, &r))
      continue;
    SetRectRgn(other, r.left, r.top, r.right, r.bottom);
    if (CombineRgn(left, left, other, RGN_DIFF) == NULLREGION) {
      covered = true;
      break;
    }
  }
  if (left) DeleteObject(left);
  if (other) DeleteObject(other);
  return covered;
}

RECT Outer(ScreenArea a) { return {a.x, a.y, a.x + a.w, a.y + a.h}; }

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(monitor, &info)) {
    const RECT& r = info.rcMonitor;
    reinterpret_cast<std::vector<Monitor>*>(data)->push_back(
        {{r.left, r.top, r.right - r.left, r.bottom - r.top}, (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
  }
  return TRUE;
}

}  // namespace

bool Start(Listener& listener, std::string& error) {
  g_listener = &listener;
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExW(GetModuleHandleW(nullptr), kClassName, &existing)) return true;
  WNDCLASSEXW cls{};
  cls.cbSize = sizeof cls;
  cls.lpfnWndProc = WindowProc;
  cls.hInstance = GetModuleHandleW(nullptr);
  cls.hIcon = static_cast<HICON>(LoadImageW(cls.hInstance, MAKEINTRESOURCEW(kProgramIcon), IMAGE_ICON, 0, 0,
                                            LR_DEFAULTSIZE | LR_SHARED));
  cls.hIconSm = static_cast<HICON>(LoadImageW(cls.hInstance, MAKEINTRESOURCEW(kProgramIcon), IMAGE_ICON,
                                              GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  cls.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  // What nothing has drawn yet, and the covers, are black.
  cls.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  cls.lpszClassName = kClassName;
  if (!RegisterClassExW(&cls)) {
    error = ErrorText("cannot register the window class");
    return false;
  }
  return true;
}

std::vector<Monitor> Monitors() {
  std::vector<Monitor> monitors;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

Handle CreateScreen(ScreenArea area, std::string& error) {
  return ToHandle(Make(Role::Screen, WS_EX_TOPMOST, L"", WS_POPUP | WS_CLIPCHILDREN, Outer(area), nullptr, error));
}

Handle CreateCover(ScreenArea area, std::string& error) {
  return ToHandle(Make(Role::Cover, WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"", WS_POPUP, Outer(area),
                       nullptr, error));
}

Handle CreateFramed(const std::string& title, ScreenArea client, Frame frame, std::string& error) {
  DWORD style = WS_CLIPCHILDREN;
  if (frame.caption) {
    style |= WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    if (frame.resizable) style |= WS_THICKFRAME | WS_MAXIMIZEBOX;
  } else {
    style |= WS_POPUP;
  }
  const DWORD exStyle = frame.topmost ? WS_EX_TOPMOST : 0;
  RECT outer = Outer(client);
  AdjustWindowRectEx(&outer, style, FALSE, exStyle);
  return ToHandle(Make(Role::Framed, exStyle, Wide(title), style, outer, nullptr, error));
}

Handle CreateChild(Handle parent, ScreenArea& client, std::string& error) {
  HWND host = ToHwnd(parent);
  RECT inside{};
  if (!IsWindow(host) || !GetClientRect(host, &inside)) {
    error = "the window the host lent is gone";
    return 0;
  }
  // Disabled, so that the pointer's clicks go to the host's window and the keyboard stays there.
  HWND child = Make(Role::Child, 0, L"", WS_CHILD | WS_DISABLED | WS_CLIPSIBLINGS, inside, host, error);
  if (child) client = ClientOnScreen(child);
  return ToHandle(child);
}

Handle HandleFromId(std::uint32_t id) {
  return ToHandle(reinterpret_cast<HWND>(static_cast<LONG_PTR>(static_cast<std::int32_t>(id))));
}

void Show(Handle window, bool shown) {
  HWND hwnd = ToHwnd(window);
  const Known* known = Find(hwnd);
  if (!known) return;
  if (!shown) {
    ShowWindow(hwnd, SW_HIDE);
    return;
  }
  const bool activates = known->role == Role::Screen || known->role == Role::Framed;
  ShowWindow(hwnd, activates ? SW_SHOW : SW_SHOWNOACTIVATE);
  UpdateWindow(hwnd);
}

void Activate(Handle window) {
  HWND hwnd = ToHwnd(window);
  const Known* known = Find(hwnd);
  if (!known || known->role == Role::Cover || known->role == Role::Child || !IsWindowVisible(hwnd)) return;
  SetForegroundWindow(hwnd);
  SetFocus(hwnd);
}

void Place(Handle window, ScreenArea client) {
  HWND hwnd = ToHwnd(window);
  if (!Find(hwnd)) return;
  RECT outer = Outer(client);
  AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE)));
  SetWindowPos(hwnd, nullptr, outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void SetTitle(Handle window, const std::string& title) {
  if (Find(ToHwnd(window))) SetWindowTextW(ToHwnd(window), Wide(title).c_str());
}

void Destroy(Handle window) {
  HWND hwnd = ToHwnd(window);
  auto it = g_windows.find(hwnd);
  if (it == g_windows.end()) return;
  it->second.destroying = true;
  DestroyWindow(hwnd);
}

std::optional<ScreenArea> FollowParent(Handle child) {
  HWND hwnd = ToHwnd(child);
  HWND parent = Find(hwnd) ? GetParent(hwnd) : nullptr;
  RECT inside{};
  if (!parent || !IsWindow(parent) || !GetClientRect(parent, &inside)) return std::nullopt;
  RECT now{};
  GetClientRect(hwnd, &now);
  if (now.right != inside.right || now.bottom != inside.bottom)
    SetWindowPos(hwnd, nullptr, 0, 0, inside.right, inside.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
  return ClientOnScreen(hwnd);
}

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) continue;
    // Our windows' keys become characters in the window system; other windows of the thread (a
    // dialog's) get the system's.
    if (!Find(msg.hwnd)) TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void Wait(unsigned timeoutMs) {
  MsgWaitForMultipleObjectsEx(0, nullptr, timeoutMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  Pump();
}

std::uint64_t Milliseconds() { return GetTickCount64(); }

Point PointerPosition() {
  POINT p{0, 0};
  GetCursorPos(&p);
  return {p.x, p.y};
}

bool KeyHeld(int systemKey) { return GetAsyncKeyState(systemKey) < 0; }

Cursor StandardCursor(StandardShape shape) {
  const LPCSTR name = shape == StandardShape::Wait ? IDC_WAIT : shape == StandardShape::Cross ? IDC_CROSS : IDC_ARROW;
  return reinterpret_cast<Cursor>(LoadCursorA(nullptr, name));
}

Cursor MakeCursor(int width, int height, Point hotSpot, std::span<const std::uint8_t> rgba) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    return 0;
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof header;
  header.bV5Width = width;
  header.bV5Height = -height;  // top row first
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00FF0000;
  header.bV5GreenMask = 0x0000FF00;
  header.bV5BlueMask = 0x000000FF;
  header.bV5AlphaMask = 0xFF000000;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP colour = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  if (!colour) return 0;
  auto* out = static_cast<std::uint32_t*>(bits);
  for (std::size_t i = 0; i < static_cast<std::size_t>(width) * static_cast<std::size_t>(height); ++i) {
    const std::uint8_t* p = &rgba[i * 4];
    out[i] = (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
  }
  // With the colour's alpha the mask is not looked at, but it must be there.
  HBITMAP mask = CreateBitmap(width, height, 1, 1, nullptr);
  ICONINFO info{};
  info.fIcon = FALSE;
  info.xHotspot = static_cast<DWORD>(hotSpot.x);
  info.yHotspot = static_cast<DWORD>(hotSpot.y);
  info.hbmMask = mask;
  info.hbmColor = colour;
  HCURSOR cursor = mask ? CreateIconIndirect(&info) : nullptr;
  DeleteObject(colour);
  if (mask) DeleteObject(mask);
  return reinterpret_cast<Cursor>(cursor);
}

void ShowPointer(Cursor cursor) {
  g_pointer = reinterpret_cast<HCURSOR>(cursor);
  g_pointerChosen = true;
  // At once where the pointer is over one of ours; elsewhere with its next move there.
  POINT p{};
  if (GetCursorPos(&p) && Find(WindowFromPoint(p))) SetCursor(g_pointer);
}

Sight SightOf(Handle window) {
  HWND hwnd = ToHwnd(window);
  const std::uint64_t now = GetTickCount64();
  if (hwnd != g_coverAsked || now - g_coverAskedAt >= kCoverAnswerMs) {
    g_covered = Covered(hwnd);
    g_coverAsked = hwnd;
    g_coverAskedAt = now;
  }
  return {IsIconic(hwnd) != FALSE, g_covered, g_displayOff};
}

}  // namespace system_windows
