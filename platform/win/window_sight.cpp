/*
 * Passes both calls on to whichever event source is current.
 */
#include "platform/win/window_sight.h"

#include "platform/win/event_source.h"

BOOL IsWindowSeen(HWND hwnd) { return CurrentEventSource().WindowSeen(hwnd) ? TRUE : FALSE; }

void WaitForInput(DWORD timeoutMs) { CurrentEventSource().Wait(timeoutMs); }
