// The installed event source, and what is asked of it through the window interface.
#include "platform/win/event_source.h"

#include "platform/win/input_router.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "platform/win/window_system.h"

namespace {

// Before any source is installed: windows exist only as records, and no input ever comes.
class HeadlessSource : public EventSource {
 public:
  void Pump() override {}
  bool Wait(DWORD) override { return false; }
  SIZE ScreenSize() override { return {640, 480}; }
  POINT PointerPosition() override { return {0, 0}; }
  bool IsKeyDown(int) override { return false; }
  bool AttachWindow(HWND, std::string&) override { return true; }
  void DetachWindow(HWND) override {}
  void WindowShown(HWND, bool) override {}
  void WindowMoved(HWND) override {}
  void WindowTextChanged(HWND) override {}
  void WindowActivated(HWND) override {}
  void CursorChanged(HCURSOR, bool) override {}
};

HeadlessSource g_headless;
// Points at g_headless or an installed source and is never null, so CurrentEventSource can hand
// out a reference. An installed source is not owned and must live until it is replaced.
EventSource* g_source = &g_headless;

}  // namespace

void SetEventSource(EventSource* source) {
  // Both resets come before the switch, so the old windows are forgotten while their own source is
  // still the current one.
  winsys::ResetWindowSystem();
  winsys::input::ResetHeldButtons();
  g_source = source ? source : &g_headless;
}

EventSource& CurrentEventSource() { return *g_source; }

int GetSystemMetrics(int index) {
  const SIZE screen = g_source->ScreenSize();
  switch (index) {
    case SM_CXSCREEN: return screen.cx;
    case SM_CYSCREEN: return screen.cy;
    default: return 0;
  }
}

BOOL GetCursorPos(POINT* point) {
  if (!point) return FALSE;
  *point = g_source->PointerPosition();
  return TRUE;
}

LoopTurns RunMessageLoopTurns(int turns) {
  LoopTurns result;
  MSG msg;
  // The count is tested first, so a message past the limit stays in the queue. WM_QUIT is taken
  // but not counted: with two messages before it and turns at 5, dispatched ends at 2 and quit is
  // true.
  while (result.dispatched < turns && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      result.quit = true;
      result.exitCode = static_cast<int>(msg.wParam);
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    ++result.dispatched;
  }
  return result;
}
