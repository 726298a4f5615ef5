/*
 * Raises real signals in the test process and checks how they surface: as closed windows, as
 * WM_QUIT when there is no window, or as a readable descriptor for a loop that polls. The handlers
 * must be installed before a signal is raised, because its default action would end the process.
 */
#include "platform/win/signals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <csignal>

#include "platform/win/posix/signal_descriptor.h"
#include "window_fixture.h"

namespace {

using Signals = WindowTest;

TEST_F(Signals, EachTerminationSignalAsksTheTopWindowsToClose) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    HWND first = MakeWindow();
    HWND second = MakeWindow();
    InstallTerminationSignals();
    std::raise(signal);
    RunMessageLoopTurns(100);
    ASSERT_FALSE(IsWindow(first));
    ASSERT_FALSE(IsWindow(second));
  }
}

TEST_F(Signals, WithoutAWindowTheProgramIsToldToQuit) {
  InstallTerminationSignals();
  std::raise(SIGTERM);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 0u);
}

TEST_F(Signals, ALoopOfItsOwnSeesTheRequestOnceAndCanWaitForIt) {
  InstallTerminationSignals();
  const int fd = TerminationSignalDescriptor();
  ASSERT_GE(fd, 0);
  pollfd p{fd, POLLIN, 0};
  EXPECT_EQ(poll(&p, 1, 0), 0);
  std::raise(SIGINT);
  EXPECT_EQ(poll(&p, 1, 0), 1);
  EXPECT_TRUE(TakeTerminationRequest());
  // Taking the request also empties the descriptor, so the poll below finds nothing to read.
  EXPECT_FALSE(TakeTerminationRequest());
  EXPECT_EQ(poll(&p, 1, 0), 0);
}

TEST(BoundedShutdown, AProgramThatDoesNotEndAfterASignalEndsWithStatusZeroASecondLater) {
  // Runs in a child process, since the expected outcome is that the process exits.
  EXPECT_EXIT(
      {
        InstallTerminationSignals();
        BoundShutdownAfterTermination();
        std::raise(SIGTERM);
        // An orderly close that hangs.
        for (;;) pause();
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
