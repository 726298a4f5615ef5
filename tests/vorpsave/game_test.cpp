// The game object base: mode switches with their hooks and pause, stopping, the counted frame
// and its rate, and the quit request.
#include <gtest/gtest.h>

#include <string>

#include "platform/framework/winapp.h"
#include "platform/win/clock.h"
#include "platform/win/event_source.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "vorpsave/game/game.h"

namespace {

// Logs every hook with the mode and pause count it sees.
class CLoggingGame : public CGame {
 public:
  // Tests compare the whole text, so the order of the hooks, a missing one and an extra one all
  // show. Each entry ends with a space, the last one too.
  std::string log;
  // An entry "enterF(2,1) " says that the hook ran with mode 2 already set and one pause held.
  void Note(const char* what) {
    log += what;
    log += "(" + std::to_string(m_nMode) + "," + std::to_string(m_nPauseCount) + ") ";
  }
  void EnterWindowed() override { Note("enterW"); }
  void LeaveWindowed() override { Note("leaveW"); }
  void EnterFullScreen() override { Note("enterF"); }
  void LeaveFullScreen() override { Note("leaveF"); }
  // The run state becomes part of the name, so the log tells which state the game was still in
  // when it was resumed.
  void ResumeGame() override { Note(("resume" + std::to_string(m_nRunState)).c_str()); }
  void RenderFullScreen(CDC*) override { Note("renderF"); }
  void RenderWindowed(CDC*) override { Note("renderW"); }
  // Sets the fields directly, past SetMode, so that a test can begin in any mode without hooks in
  // the log.
  void Force(int mode, DWORD flags) {
    m_nMode = mode;
    m_dwFlags = flags;
  }
  int Frames() const { return m_nFrameCount; }
  int PauseCount() const { return m_nPauseCount; }
};

TEST(GameTest, SetModeLeavesThenEntersUnderAPauseOrChangesNothing) {
  struct Case {
    int from;
    DWORD flags;
    int to;
    int expectedMode;
    const char* expectedLog;
  };
  // From 1 to 2 the log reads leaveW(1,1) enterF(2,1): the old mode is still set while it is left,
  // the new one is set before it is entered, and one pause covers both. A mode that the flags
  // forbid is refused before anything is left, so mode and log stay as they were.
  const Case cases[] = {
      {0, 0, 1, 1, "enterW(1,1) "},
      {0, 0, 2, 2, "enterF(2,1) "},
      {1, 0, 2, 2, "leaveW(1,1) enterF(2,1) "},
      {2, 0, 1, 1, "leaveF(2,1) enterW(1,1) "},
      {2, 0, 0, 0, "leaveF(2,1) "},
      {1, 0, 7, 7, "leaveW(1,1) "},  // an unknown mode enters nothing
      {1, 0, 1, 1, ""},              // already there
      {2, 0, 2, 2, ""},
      {0, GAME_NO_WINDOWED, 1, 0, ""},
      {0, GAME_NO_FULLSCREEN, 2, 0, ""},
      {0, GAME_NO_WINDOWED, 2, 2, "enterF(2,1) "},
  };
  for (const Case& c : cases) {
    CLoggingGame game;
    game.Force(c.from, c.flags);
    game.SetMode(c.to);
    ASSERT_EQ(game.GetMode(), c.expectedMode) << c.from << "->" << c.to;
    ASSERT_EQ(game.log, c.expectedLog) << c.from << "->" << c.to;
    // The pause taken for the switch has to be given back, also where nothing changed.
    ASSERT_EQ(game.PauseCount(), 0);
  }
}

TEST(GameTest, ToggleModeGoesToWindowedExceptFromWindowed) {
  const int cases[][2] = {{0, 1}, {2, 1}, {1, 2}};
  for (const auto& c : cases) {
    CLoggingGame game;
    game.Force(c[0], 0);
    game.ToggleMode();
    ASSERT_EQ(game.GetMode(), c[1]) << "from " << c[0];
  }
}

TEST(GameTest, StopGameLeavesTheModeAndResumesAPausedGameFirst) {
  CLoggingGame game;
  game.StartGame(GAME_PAUSED, GAME_MODE_FULLSCREEN, 0);
  EXPECT_EQ(game.GetRunState(), GAME_PAUSED);
  EXPECT_TRUE(game.IsStarted());
  // Drops the entries made by starting, so that the log holds just what stopping does.
  game.log.clear();
  game.StopGame();
  // Unlike a mode switch, stopping holds no pause while it leaves the mode, hence the count of 0.
  // The mode is already 0 when the game is resumed, but the run state has not been reset yet.
  EXPECT_EQ(game.log, "leaveF(2,0) resume3(0,0) ");
  EXPECT_EQ(game.GetRunState(), GAME_NOT_STARTED);
  EXPECT_EQ(game.GetMode(), 0);
  EXPECT_FALSE(game.IsStarted());

  game.StartGame(GAME_RUNNING, GAME_MODE_WINDOWED, 0);
  game.log.clear();
  game.StopGame();
  // A game that was running is not resumed, so the log ends with leaving the mode.
  EXPECT_EQ(game.log, "leaveW(1,0) ");
}

TEST(GameTest, StartGameStoresItsArgumentsAndTakesTheApplication) {
  // Has to exist before StartGame, which finds the application without being handed it.
  CWinApp app("test");
  CLoggingGame game;
  game.SetQuitRequested(FALSE);
  game.StartGame(GAME_RUNNING, GAME_MODE_FULLSCREEN, GAME_NO_WINDOWED);
  EXPECT_EQ(game.GetApp(), &app);
  EXPECT_EQ(game.GetFrameWindow(), nullptr);  // no main window yet
  EXPECT_FALSE(game.WindowedAllowed());
  EXPECT_TRUE(game.FullScreenAllowed());
  EXPECT_TRUE(game.IsFullScreen());
  game.SetMode(1);  // forbidden by the flags
  EXPECT_TRUE(game.IsFullScreen());
}

TEST(GameTest, TickCountsFramesAndMeasuresTheRateEveryTwoSeconds) {
  // The time moves only through Advance, so the 60 frames below all fall into the same instant and
  // no rate can be measured yet; -1 stands for that.
  ManualClock clock(1000);
  CLoggingGame game;
  game.Force(2, 0);
  for (int i = 0; i < 60; ++i) {
    game.Tick(0);
  }
  EXPECT_EQ(game.GetFramesPerSecond(), -1);
  clock.Advance(2000);
  game.Tick(0);  // the 61st frame closes the window
  // 61 frames in 2000 ms are 30.5 a second; the half is not cut off. The count then starts again
  // from 0, so the closing frame is not counted twice.
  EXPECT_EQ(game.GetFramesPerSecond(), 31);
  EXPECT_EQ(game.Frames(), 0);
  game.Tick(0);
  EXPECT_EQ(game.Frames(), 1);
  EXPECT_EQ(game.log.find("renderW"), std::string::npos);

  game.log.clear();
  game.Force(1, 0);
  game.Tick(0);
  game.Force(0, 0);
  game.Tick(0);
  // Two ticks, one entry: mode 1 draws through the windowed hook and mode 0 draws nothing.
  EXPECT_EQ(game.log, "renderW(1,0) ");

  game.ResetFrameTiming(TRUE);
  EXPECT_EQ(game.GetFramesPerSecond(), -1);
}

TEST(GameTest, TickWhilePausedOrAfterAQuitRequestDoesNothing) {
  ManualClock clock;
  CLoggingGame paused;
  paused.Force(2, 0);
  // Holds a pause without a mode switch; neither a tick nor a direct Redraw may then reach the
  // drawing hooks.
  paused.HoldPause(TRUE);
  paused.Tick(0);
  paused.Redraw(nullptr);
  EXPECT_EQ(paused.Frames(), 0);
  EXPECT_EQ(paused.log, "");
  paused.HoldPause(FALSE);
  EXPECT_FALSE(paused.IsPaused());

  CLoggingGame quitting;
  quitting.Force(2, 0);
  quitting.RequestQuit();  // no main window: nothing to post to
  quitting.Tick(0);
  EXPECT_EQ(quitting.Frames(), 0);
  EXPECT_EQ(quitting.log, "");
}

TEST(GameTest, SetQuitRequestedPostsACloseOnlyWhenSet) {
  ScriptedEvents events;
  CWinApp app("test");
  CWnd main;
  ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  // The close is posted to the application's main window, so this has to be set before the game
  // asks to quit.
  app.m_pMainWnd = &main;
  CGame game;
  MSG msg{};
  game.SetQuitRequested(FALSE);
  EXPECT_FALSE(game.IsQuitRequested());
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_CLOSE, WM_CLOSE, PM_REMOVE));
  game.SetQuitRequested(TRUE);
  EXPECT_TRUE(game.IsQuitRequested());
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_CLOSE, WM_CLOSE, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, main.m_hWnd);
  // The peek above removed the message, so another one here would mean that the request was posted
  // twice.
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_CLOSE, WM_CLOSE, PM_REMOVE));
  // Locals are destroyed in reverse order, the window before the application, which must not be
  // left pointing to it.
  app.m_pMainWnd = nullptr;
}

}  // namespace
