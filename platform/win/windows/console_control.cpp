// The system calls a console's control handlers on a thread of its own, one per event, so the
// handler marks the request, wakes the program's thread and leaves the rest to its message loop.
#include "platform/win/windows/console_control.h"

#include <windows.h>

#include <atomic>

namespace console {
namespace {

std::atomic<bool> g_requested{false};
std::atomic<bool> g_bounded{false};
std::atomic<bool> g_limitSet{false};
std::atomic<bool> g_seenInterrupt{false}, g_seenBreak{false}, g_seenClose{false};
std::atomic<DWORD> g_programThread{0};
constexpr DWORD kShutdownLimitMs = 1000;

std::atomic<bool>* SeenFlag(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
      return &g_seenInterrupt;
    case CTRL_BREAK_EVENT:
      return &g_seenBreak;
    case CTRL_CLOSE_EVENT:
      return &g_seenClose;
    default:
      return nullptr;
  }
}

BOOL WINAPI OnControlEvent(DWORD event) {
  std::atomic<bool>* seen = SeenFlag(event);
  // Logging off and shutting down reach only services; a second event of a kind goes to the
  // system's handler, which ends the process.
  if (seen == nullptr || seen->exchange(true)) return FALSE;
  g_requested.store(true);
  // A message wakes the program's thread wherever it waits for one.
  if (const DWORD thread = g_programThread.load()) PostThreadMessageW(thread, WM_NULL, 0, 0);
  if (g_bounded.load()) {
    // The limit counts from the first request; this thread is the system's, so it may wait.
    if (g_limitSet.exchange(true)) return TRUE;
    Sleep(kShutdownLimitMs);
    TerminateProcess(GetCurrentProcess(), 0);
  }
  // The system ends the process as soon as the handler of a closing console returns, so that
  // handler waits: for the program to end the orderly way, or for the system to end it after the
  // few seconds that it gives.
  if (event == CTRL_CLOSE_EVENT) Sleep(INFINITE);
  return TRUE;
}

}  // namespace

void WatchTerminationEvents() {
  static std::atomic<bool> installed{false};
  g_programThread.store(GetCurrentThreadId());
  // Watching again catches each kind once more.
  for (std::atomic<bool>* seen : {&g_seenInterrupt, &g_seenBreak, &g_seenClose}) seen->store(false);
  if (!installed.exchange(true)) SetConsoleCtrlHandler(OnControlEvent, TRUE);
}

void BoundShutdown() { g_bounded.store(true); }

bool TakeRequest() { return g_requested.exchange(false); }

}  // namespace console
