// Message boxes and the warning beep.
#pragma once

#include <functional>

#include "platform/win/wintypes.h"

constexpr UINT MB_OK = 0x00;
constexpr UINT MB_ICONHAND = 0x10;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONASTERISK = 0x40;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// Shows the text in a modal box with the caption and waits until it is dismissed. Without a
// display the box becomes one line on stderr.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
BOOL MessageBeep(UINT type);

// Tests see every box and beep here instead of on the screen; an empty function restores the
// real ones.
using MessageBoxHook = std::function<int(HWND owner, LPCSTR text, LPCSTR caption, UINT type)>;
using MessageBeepHook = std::function<void(UINT type)>;
void SetMessageBoxHook(MessageBoxHook hook);
void SetMessageBeepHook(MessageBeepHook hook);
