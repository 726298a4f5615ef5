// Termination signals become close requests. The handler only marks the request and wakes a
// waiting loop through a pipe, both safe inside a signal handler; the queue does the rest.
#include "platform/win/signals.h"

#include "platform/win/posix/signal_descriptor.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

namespace {

std::atomic<bool> g_requested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler needs a lock-free flag");
int g_pipe[2] = {-1, -1};
std::atomic<bool> g_bounded{false};
std::atomic<bool> g_limitSet{false};
constexpr unsigned kShutdownLimitSeconds = 1;

extern "C" void OnShutdownLimit(int) { _exit(0); }

extern "C" void OnTerminationSignal(int) {
  const int savedErrno = errno;
  g_requested.store(true);
  // The limit counts from the first signal; later ones do not move it.
  if (g_bounded.load() && !g_limitSet.exchange(true)) alarm(kShutdownLimitSeconds);
  if (g_pipe[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(g_pipe[1], &byte, 1);
  }
  errno = savedErrno;
}

void DrainPipe() {
  char bytes[64];
  while (g_pipe[0] >= 0 && read(g_pipe[0], bytes, sizeof bytes) > 0) {
  }
}

}  // namespace

void InstallTerminationSignals() {
  // SDL would otherwise answer these signals itself whenever one of its parts starts.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (g_pipe[0] < 0 && pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) g_pipe[0] = g_pipe[1] = -1;
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  // Caught once: a second signal of the same kind finds the system's handling back in place.
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

void BoundShutdownAfterTermination() {
  struct sigaction action {};
  action.sa_handler = OnShutdownLimit;
  sigemptyset(&action.sa_mask);
  sigaction(SIGALRM, &action, nullptr);
  g_bounded.store(true);
}

BOOL TakeTerminationRequest() {
  if (!g_requested.exchange(false)) return FALSE;
  DrainPipe();
  return TRUE;
}

int TerminationSignalDescriptor() { return g_pipe[0]; }
