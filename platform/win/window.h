// Windows: classes, creation and destruction, state, painting, the cursor and icons, screen
// metrics. Top-level windows are backed by the installed event source (event_source.h): a real
// SDL window in the program, nothing but bookkeeping in tests.
#pragma once

#include <cstdint>

#include "platform/win/messages.h"
#include "platform/win/wintypes.h"

// Window styles. The low word is left to the kind of window (dialog styles live there).
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_CAPTION = WS_BORDER | WS_DLGFRAME;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_MINIMIZEBOX = WS_GROUP;
constexpr DWORD WS_MAXIMIZEBOX = WS_TABSTOP;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU;

// Extended window styles.
constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
constexpr DWORD WS_EX_APPWINDOW = 0x00040000;

// Class styles.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_OWNDC = 0x0020;

// Position or size that lets the system choose.
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

struct WNDCLASSA {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};

// What WM_NCCREATE and WM_CREATE carry in lParam.
struct CREATESTRUCTA {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
};

// Registers a class under its name (compared without regard to case). Returns its atom, or 0
// when the name is taken or the record is incomplete.
ATOM RegisterClassA(const WNDCLASSA* wndClass);
// Fills the record of a registered class; FALSE when there is none by that name.
BOOL GetClassInfoA(HINSTANCE instance, LPCSTR className, WNDCLASSA* wndClass);
BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance);

// Creates a window of a registered class (by name, or by atom through MAKEINTRESOURCEA). It gets
// WM_NCCREATE, WM_CREATE, WM_SIZE and WM_MOVE, then, with WS_VISIBLE, it is shown and activated.
// Returns null when the class is unknown, when a top-level window cannot be given a place on the
// display (GetWindowSystemErrorText says why), or when WM_NCCREATE returns FALSE or WM_CREATE -1.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param);
// A window refused by WM_NCCREATE still gets WM_NCDESTROY; one refused by WM_CREATE is destroyed
// (WM_DESTROY, WM_NCDESTROY), so that whatever was attached to it can let go.
//
// Why the last CreateWindowExA failed, in one line ("" when it did not).
LPCSTR GetWindowSystemErrorText();

// Sends WM_DESTROY to the window and then its children, then WM_NCDESTROY to the children and
// last to the window; after that the handle is no window any more and messages still posted to
// it are dropped. FALSE for a handle that is no window or is already being destroyed.
BOOL DestroyWindow(HWND hwnd);

// The system's handling of a message: WM_CLOSE destroys the window, WM_SYSCOMMAND SC_CLOSE and
// Alt+F4 send WM_CLOSE, WM_SETCURSOR over the client area shows the class cursor, WM_PAINT
// validates, WM_NCCREATE and WM_NCACTIVATE answer TRUE; everything else answers 0.
LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL IsWindow(HWND hwnd);
HWND GetParent(HWND hwnd);

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = SW_SHOWNORMAL;
constexpr int SW_SHOW = 2;
constexpr int SW_SHOWNA = 3;  // shown without being activated
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_MINIMIZE = 5;
constexpr int SW_SHOWMAXIMIZED = 6;
constexpr int SW_RESTORE = 7;

// Shows or hides; returns whether the window was visible before. A shown top-level window is
// activated (SW_SHOWNA and SW_SHOWNOACTIVATE aside), and when the pointer is over it, it is
// posted one WM_MOUSEMOVE with the pointer's position.
BOOL ShowWindow(HWND hwnd, int command);
BOOL IsWindowVisible(HWND hwnd);
// Sends WM_PAINT at once when part of the window needs painting.
BOOL UpdateWindow(HWND hwnd);

// Window values read and written by index.
using LONG_PTR = std::intptr_t;
constexpr int GWLP_WNDPROC = -1;
constexpr int GWLP_HINSTANCE = -2;
constexpr int GWLP_HWNDPARENT = -3;
constexpr int GWLP_ID = -4;
constexpr int GWL_STYLE = -5;
constexpr int GWL_EXSTYLE = -6;
constexpr int GWLP_USERDATA = -7;  // free for the program: the framework keeps its window object here
// The setters return the previous value, 0 for an unknown index or a handle that is no window.
LONG_PTR GetWindowLongPtrA(HWND hwnd, int index);
LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value);
LONG GetWindowLongA(HWND hwnd, int index);
LONG SetWindowLongA(HWND hwnd, int index, LONG value);

BOOL SetWindowTextA(HWND hwnd, LPCSTR text);
int GetWindowTextA(HWND hwnd, LPSTR buffer, int bufferMax);

// Geometry. A top-level window's rectangle is in screen coordinates, a child's in its parent's
// client coordinates; windows have no frame, so the client area is the whole window.
BOOL GetClientRect(HWND hwnd, LPRECT rect);
BOOL GetWindowRect(HWND hwnd, LPRECT rect);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL ClientToScreen(HWND hwnd, POINT* point);
BOOL ScreenToClient(HWND hwnd, POINT* point);

// Menus are kept with the window but never drawn.
HMENU GetMenu(HWND hwnd);
BOOL SetMenu(HWND hwnd, HMENU menu);
BOOL DrawMenuBar(HWND hwnd);

// Activation and keyboard focus.
HWND SetFocus(HWND hwnd);  // returns the window that had the focus
HWND GetFocus();
HWND GetActiveWindow();
HWND SetActiveWindow(HWND hwnd);

// Painting. A window with an invalid part gets WM_PAINT when its queue has nothing else to give.
BOOL InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase);  // null rect: the whole client area
BOOL ValidateRect(HWND hwnd, LPCRECT rect);                // null rect: the whole client area
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);    // FALSE when nothing is invalid

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
};
// BeginPaint validates the window and hands out the invalid rectangle with a device context from
// the provider that the drawing layer installs (null without one); EndPaint gives it back.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
using WindowDCProvider = HDC (*)(HWND hwnd);
using WindowDCReleaser = void (*)(HWND hwnd, HDC dc);
void SetWindowDCProvider(WindowDCProvider acquire, WindowDCReleaser release);

// Screen metrics: the primary display's size (the scripted source's in tests).
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
int GetSystemMetrics(int index);

// Cursors and icons. Those of a module come from its CURSOR and ICON resources (PNG images); the
// system's own are asked for with a null module. Both are shared: loading the same one twice gives
// the same handle, and they live as long as the program.
inline LPCSTR IDC_ARROW = MAKEINTRESOURCEA(1);
inline LPCSTR IDC_WAIT = MAKEINTRESOURCEA(2);
inline LPCSTR IDC_CROSS = MAKEINTRESOURCEA(3);
inline LPCSTR IDI_APPLICATION = MAKEINTRESOURCEA(1);
// Null when the module has no such resource or its image cannot be read.
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
// The image behind a cursor or icon handle, 32-bit RGBA rows, for whoever has to draw it.
struct IconImage {
  int width;
  int height;
  POINT hotSpot;           // cursors: the point that the pointer position names
  const BYTE* rgbaPixels;  // width * height * 4 bytes, top row first
};
BOOL GetIconImage(HICON icon, IconImage* image);
BOOL GetCursorImage(HCURSOR cursor, IconImage* image);

// The pointer's shape; null hides it. Returns the previous one.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// The display count: the pointer is drawn while it is 0 or more. Returns the new count.
int ShowCursor(BOOL show);
BOOL GetCursorPos(POINT* point);
