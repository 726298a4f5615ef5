// The frame pump of the game window: start on the first tick, a frame on every later one, the
// fatal flag, and nothing once the window is being destroyed.
#include <gtest/gtest.h>

#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "shell_fixture.h"
#include "vorpsave/game/gamewnd.h"
#include "vorpsave/shell/saverwnd.h"

namespace {

using GameWndTest = ShellTest;

TEST_F(GameWndTest, FirstTickStartsTheShowAndLaterTicksDrawFrames) {
  OpenSaver();
  Turn();
  EXPECT_EQ(show.log, "start(2,1,0) ");
  EXPECT_EQ(show.GetGameWindow(), hwnd);  // handed over before the start
  EXPECT_TRUE(saver->IsShowRunning());
  Turn();
  Turn();
  EXPECT_EQ(show.log, "start(2,1,0) frame frame ");
}

TEST_F(GameWndTest, FatalFlagAsksForACloseOnEveryTickAndDrawsNothing) {
  OpenSaver();
  Turn();
  show.log.clear();
  show.SetFatal();
  SendMessageA(hwnd, WM_TIMER, 0, 0);
  SendMessageA(hwnd, WM_TIMER, 0, 0);
  EXPECT_EQ(PendingCloses(), 2);
  EXPECT_EQ(show.log, "");
  // Acted on, the request ends the saver.
  Turn();
  Drain();
  EXPECT_FALSE(SaverOpen());
  EXPECT_EQ(show.log, "stop ");
}

TEST_F(GameWndTest, WhileNobodySeesTheWindowTicksDrawNothingAndTheClockStandsStill) {
  OpenSaver();
  Turn();
  Turn();
  show.log.clear();
  const DWORD before = timeGetTime();
  events.SetWindowsSeen(false);
  Turn();
  clock.Advance(60000);
  Turn();
  EXPECT_EQ(show.log, "");
  EXPECT_EQ(timeGetTime(), before);
  // The show picks up where it was: the minute that nobody saw is no time for it.
  events.SetWindowsSeen(true);
  Turn();
  EXPECT_EQ(show.log, "frame ");
  clock.Advance(16);
  EXPECT_EQ(timeGetTime(), before + 16);
}

TEST_F(GameWndTest, AfterDestructionHasBegunATickNeitherDrawsNorRestarts) {
  CGameWnd wnd;  // a game window that outlives its WM_DESTROY, to tick it afterwards
  RECT rect{0, 0, 64, 48};
  ASSERT_TRUE(wnd.CreateGameWindow(0, WS_POPUP, &rect, nullptr, 0, nullptr));
  wnd.SendMessage(WM_TIMER);
  wnd.SendMessage(WM_DESTROY);
  wnd.SendMessage(WM_TIMER);
  wnd.SendMessage(WM_TIMER);
  EXPECT_EQ(show.log, "start(2,1,0) stop ");
}

TEST_F(GameWndTest, PaintValidatesWithoutDrawing) {
  OpenSaver();
  Turn();
  show.log.clear();
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(hwnd);
  RECT update{};
  EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE));
  EXPECT_EQ(show.log, "");
}

TEST_F(GameWndTest, WindowHasTheClassCursorAndTheWholeScreen) {
  OpenSaver();
  RECT rc{};
  GetWindowRect(hwnd, &rc);
  EXPECT_EQ(rc.left, 0);
  EXPECT_EQ(rc.top, 0);
  EXPECT_EQ(rc.right, 1024);
  EXPECT_EQ(rc.bottom, 768);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)) & (WS_POPUP | WS_VISIBLE),
            WS_POPUP | WS_VISIBLE);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(hwnd, GWL_EXSTYLE)) & WS_EX_TOPMOST, WS_EX_TOPMOST);
  char title[8] = "x";
  EXPECT_EQ(GetWindowTextA(hwnd, title, sizeof title), 0);
}

}  // namespace
