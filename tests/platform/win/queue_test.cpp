/*
 * Checks in which order messages leave the queue, which ones a filter lets through, and when the
 * window procedure runs. Each test starts from Quiet, so that whatever it finds afterwards comes
 * from its own calls. Events, the clock and the recorded calls come from the shared window
 * fixture.
 */
#include <gtest/gtest.h>

#include "platform/win/keyboard.h"
#include "window_fixture.h"

namespace {

using Queue = WindowTest;

// A shown window has a paint pending; the tests here want a quiet queue to start from.
HWND Quiet(HWND hwnd) {
  // Done before the drain, so that the pending paint is dropped and not dispatched.
  ValidateRect(hwnd, nullptr);
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  return hwnd;
}

TEST_F(Queue, PostedMessagesThenTheQuitThenPaintRequests) {
  HWND hwnd = Quiet(MakeWindow());
  // Asked for first but taken last. The quit is posted between the two messages and still waits
  // for both, so the order depends on the kind of message and not only on the time.
  InvalidateRect(hwnd, nullptr, FALSE);
  PostMessageA(hwnd, WM_USER + 1, 11, 0);
  PostQuitMessage(3);
  PostMessageA(hwnd, WM_USER + 2, 22, 0);
  std::vector<std::pair<UINT, WPARAM>> seen;
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    seen.push_back({msg.message, msg.wParam});
    DispatchMessageA(&msg);
  }
  EXPECT_EQ(seen, (std::vector<std::pair<UINT, WPARAM>>{
                      {WM_USER + 1, 11}, {WM_USER + 2, 22}, {WM_QUIT, 3}, {WM_PAINT, 0}}));
}

TEST_F(Queue, APendingQuitIsAlwaysFoundUntilItIsTaken) {
  Quiet(MakeWindow());
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  PostQuitMessage(7);
  // Looking without removing must leave the quit in place, however often it is done.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(testing::Message() << "look " << i);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    ASSERT_EQ(msg.message, WM_QUIT);
  }
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 7u);
  EXPECT_EQ(msg.hwnd, nullptr);
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  // Posting it again, as a loop that hands the quit on does, makes it pending once more.
  PostQuitMessage(static_cast<int>(msg.wParam));
  // GetMessageA returns 0 for the quit, which is what ends an ordinary message loop.
  EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), 0);
  EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(Queue, FiltersByWindowAndRange) {
  HWND a = Quiet(MakeWindow());
  // Quiet empties the queue for all windows, so both windows have to exist before anything is
  // posted.
  HWND b = Quiet(MakeWindow());
  PostMessageA(a, WM_USER, 0, 0);
  PostMessageA(b, WM_USER + 5, 0, 0);
  PostQuitMessage(0);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, b, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 5);
  // A window filter never yields the quit, which belongs to no window.
  EXPECT_FALSE(PeekMessageA(&msg, b, 0, 0, PM_REMOVE));
  // The pending quit does not get through a range that leaves it out either.
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
  // The message for the first window is still there: a look that filters it out does not drop it.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_USER, WM_USER, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, a);
}

TEST_F(Queue, SendRunsTheProcedureAtOnceAndPostWaitsForTheLoop) {
  HWND hwnd = Quiet(MakeWindow());
  g_answer = [](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_USER) return static_cast<LRESULT>(w * 2);
    return std::nullopt;
  };
  g_received.clear();
  // The answer set above doubles wParam, so 21 comes back as 42 through the direct call.
  EXPECT_EQ(SendMessageA(hwnd, WM_USER, 21, 0), 42);
  EXPECT_EQ(Messages(hwnd), (std::vector<UINT>{WM_USER}));
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));

  EXPECT_TRUE(PostMessageA(hwnd, WM_USER, 1, 0));
  EXPECT_EQ(Messages(hwnd).size(), 1u);
  const LoopTurns turns = RunMessageLoopTurns(10);
  // Ten turns are allowed, but the run ends as soon as the queue is empty.
  EXPECT_EQ(turns.dispatched, 1);
  EXPECT_FALSE(turns.quit);
  EXPECT_EQ(Messages(hwnd).size(), 2u);
}

TEST_F(Queue, LoopTurnsStopAtTheQuit) {
  HWND hwnd = Quiet(MakeWindow());
  PostMessageA(hwnd, WM_USER, 0, 0);
  PostQuitMessage(5);
  // Posted after the quit and still delivered before it: the first run takes one message, the
  // second takes this one and then meets the quit, which is not counted as dispatched.
  PostMessageA(hwnd, WM_USER, 0, 0);
  const LoopTurns turns = RunMessageLoopTurns(1);
  EXPECT_EQ(turns.dispatched, 1);
  EXPECT_FALSE(turns.quit);
  const LoopTurns rest = RunMessageLoopTurns(10);
  EXPECT_EQ(rest.dispatched, 1);
  EXPECT_TRUE(rest.quit);
  EXPECT_EQ(rest.exitCode, 5);
}

TEST_F(Queue, GetMessageGivesUpWhenNoInputCanCome) {
  Quiet(MakeWindow());
  MSG msg;
  // With an empty queue and no source of input, waiting would hang the test. The result is -1,
  // which a loop that tests only for nonzero would take for a message.
  EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), -1);
}

TEST_F(Queue, MessagesCarryTheTimeAndThePointer) {
  HWND hwnd = Quiet(MakeWindow());
  // The time and pointer stay the same from the post to the peek, so this does not tell at which
  // of the two they are recorded.
  clock.Set(1234);
  events.SetPointer(5, 6);
  PostMessageA(hwnd, WM_USER, 0, 0);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.time, 1234u);
  EXPECT_EQ(msg.pt.x, 5);
  EXPECT_EQ(msg.pt.y, 6);
}

TEST_F(Queue, TranslateGivesTheCharacterNext) {
  HWND hwnd = Quiet(MakeWindow());
  // All keys go in before the loop runs, so the first Q has to be translated without the Shift
  // that follows it.
  events.TypeKey('Q');
  events.PressKey(VK_SHIFT);
  events.TypeKey('Q');
  std::vector<std::pair<UINT, WPARAM>> chars;
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // The character goes into the queue, where the next peek of this same loop finds it.
    TranslateMessage(&msg);
    if (msg.message == WM_CHAR) chars.push_back({msg.message, msg.wParam});
    DispatchMessageA(&msg);
  }
  EXPECT_EQ(chars, (std::vector<std::pair<UINT, WPARAM>>{{WM_CHAR, 'q'}, {WM_CHAR, 'Q'}}));
  EXPECT_TRUE(IsWindow(hwnd));
}

}  // namespace
