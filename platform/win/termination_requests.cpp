// A termination request, however it arrived, becomes close requests in the message queue.
#include "platform/win/message_queue.h"
#include "platform/win/signals.h"
#include "platform/win/window_system.h"

namespace winsys {

void DeliverTerminationRequests() {
  if (!TakeTerminationRequest()) return;
  bool asked = false;
  for (HWND hwnd : TopLevelWindows()) {
    if (Find(hwnd)->destroying) continue;
    PostFromSystem(hwnd, WM_CLOSE, 0, 0);
    asked = true;
  }
  // With no window to ask, the program itself is told to end.
  if (!asked) PostQuitMessage(0);
}

}  // namespace winsys
