// Window messages: their numbers, the message record and the window procedure type.
#pragma once

#include "platform/win/wintypes.h"

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;  // timeGetTime when the message was posted
  POINT pt;    // pointer position on the screen when the message was posted
};
using LPMSG = MSG*;

// Window life and state.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_NCCREATE = 0x0001;  // the first message a window gets; its handle is valid
constexpr UINT WM_CREATE = 0x0002;    // lParam: CREATESTRUCTA*; -1 refuses the creation
constexpr UINT WM_DESTROY = 0x0003;
constexpr UINT WM_NCDESTROY = 0x0004;  // the last message a window gets
constexpr UINT WM_MOVE = 0x0005;       // lParam: client left, top
constexpr UINT WM_SIZE = 0x0006;       // wParam: SIZE_*; lParam: client width, height
constexpr UINT WM_SHOWWINDOW = 0x0007;  // wParam: TRUE shown, FALSE hidden
constexpr UINT WM_ACTIVATE = 0x0008;    // LOWORD(wParam): WA_*
constexpr UINT WM_ACTIVATEAPP = 0x0009;  // wParam: TRUE activated, FALSE deactivated
constexpr UINT WM_NCACTIVATE = 0x000A;  // wParam: TRUE active; returning FALSE refuses deactivation
constexpr UINT WM_SETFOCUS = 0x000B;
constexpr UINT WM_KILLFOCUS = 0x000C;
constexpr UINT WM_PAINT = 0x000D;
constexpr UINT WM_ERASEBKGND = 0x000E;
constexpr UINT WM_CLOSE = 0x000F;
constexpr UINT WM_QUIT = 0x0010;  // wParam: the exit code
constexpr UINT WM_SETCURSOR = 0x0011;  // wParam: window under the pointer; lParam: hit test, message
constexpr UINT WM_SETTEXT = 0x0012;
constexpr UINT WM_GETTEXT = 0x0013;
constexpr UINT WM_TIMER = 0x0020;       // wParam: timer id; lParam: callback or 0
constexpr UINT WM_COMMAND = 0x0021;     // LOWORD(wParam): command id; HIWORD(wParam): notification
constexpr UINT WM_SYSCOMMAND = 0x0022;  // wParam: SC_* (low four bits are the system's own)
constexpr UINT WM_INITDIALOG = 0x0023;
constexpr UINT WM_PALETTECHANGED = 0x0030;
constexpr UINT WM_QUERYNEWPALETTE = 0x0031;

// Keyboard input. wParam: the virtual-key code (keyboard.h); lParam: repeat count (bits 0-15),
// scan code (16-23), Alt held (29), key was already down (30), key released (31).
constexpr UINT WM_KEYFIRST = 0x0100;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0103;  // a key pressed with Alt held, Alt itself, or F10
constexpr UINT WM_SYSKEYUP = 0x0104;
constexpr UINT WM_SYSCHAR = 0x0105;
constexpr UINT WM_KEYLAST = 0x010F;

// Mouse input. wParam: MK_* buttons and keys held; lParam: client x (low word), y (high word),
// both signed.
constexpr UINT WM_MOUSEFIRST = 0x0200;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_RBUTTONDOWN = 0x0203;
constexpr UINT WM_RBUTTONUP = 0x0204;
constexpr UINT WM_MBUTTONDOWN = 0x0205;
constexpr UINT WM_MBUTTONUP = 0x0206;
constexpr UINT WM_MOUSEWHEEL = 0x0207;  // HIWORD(wParam): signed distance, WHEEL_DELTA a notch
constexpr UINT WM_MOUSELAST = 0x020F;

// The first message number free for a program's own messages.
constexpr UINT WM_USER = 0x0800;

// WM_SYSCOMMAND commands.
constexpr WPARAM SC_CLOSE = 61536;
constexpr WPARAM SC_SCREENSAVE = 61760;

// WM_ACTIVATE states.
constexpr WORD WA_INACTIVE = 0;
constexpr WORD WA_ACTIVE = 1;
constexpr WORD WA_CLICKACTIVE = 2;

// WM_SIZE kinds.
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

// Hit-test codes (LOWORD of WM_SETCURSOR's lParam).
constexpr WORD HTNOWHERE = 0;
constexpr WORD HTCLIENT = 1;

// Buttons and keys held, in the wParam of mouse messages.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

constexpr int WHEEL_DELTA = 120;

// PeekMessageA options.
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

constexpr LPARAM MAKELPARAM(WORD low, WORD high) { return static_cast<LPARAM>(MAKELONG(low, high)); }
constexpr WPARAM MAKEWPARAM(WORD low, WORD high) {
  return static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(low, high)));
}
