// A program that takes termination requests as the saver does, for console_termination.sh:
//   termination_probe orderly   looks at the message queue until the quit comes; status 3
//   termination_probe hangs     never looks at it, with the program's one-second bound
//   termination_probe ignores   never looks at it, without the bound
// It says "ready" once it watches for requests.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "platform/win/message_queue.h"
#include "platform/win/signals.h"

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "";
  const bool hangs = std::strcmp(mode, "hangs") == 0 || std::strcmp(mode, "ignores") == 0;
  InstallTerminationSignals();
  if (std::strcmp(mode, "hangs") == 0) BoundShutdownAfterTermination();
  std::printf("ready\n");
  std::fflush(stdout);
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    MSG msg;
    if (hangs || !PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) continue;
    if (msg.message == WM_QUIT) {
      std::printf("quit %d\n", static_cast<int>(msg.wParam));
      return 3;
    }
  }
}
