// The program's message queue: messages posted to windows, input from the event source, paint
// requests and the quit request, handed out in that order.
#pragma once

#include "platform/win/messages.h"
#include "platform/win/wintypes.h"

// Every message made for the queue (posted, input, WM_QUIT, WM_PAINT) reads timeGetTime once for
// its time, so a manual clock with an auto-step moves on with each of them.
//
// Puts a message at the end of the queue. FALSE (nothing posted) when hwnd is no window; a null
// hwnd posts a message for the program itself, which DispatchMessageA hands to nobody.
BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Calls the window's procedure at once and returns its answer; 0 when hwnd is no window.
LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Asks the event source for new input first, then looks for a message for hwnd (any window when
// null) whose number lies in [filterMin, filterMax] (every number when both are 0). Order: posted
// messages and input as they came, then WM_QUIT when a quit is pending, then WM_PAINT for a window
// that needs painting. While a quit is pending a message is always found, the quit at the latest.
// With PM_REMOVE the message leaves the queue (a quit stops being pending); removing a mouse
// message first sends WM_SETCURSOR to its window, as moving the pointer over a window does.
BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
// Waits for a message and removes it. Returns 0 for WM_QUIT, -1 when hwnd is given and is no
// window or when no message can ever come (the event source has nothing left to give).
BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax);
// WM_KEYDOWN and WM_SYSKEYDOWN of a character key post WM_CHAR or WM_SYSCHAR with that character.
BOOL TranslateMessage(const MSG* msg);
// Calls the procedure of the message's window; 0 when there is none.
LRESULT DispatchMessageA(const MSG* msg);
// Makes a quit pending with this exit code; PeekMessageA and GetMessageA hand it out as WM_QUIT
// once every message posted before has been taken.
void PostQuitMessage(int exitCode);
