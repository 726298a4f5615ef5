// The saver's entry: what each switch opens, and the loop that turns idle time into
// ticks until the saver window closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ddraw/frame_pace.h"
#include "platform/framework/dialog_scripted.h"
#include "platform/win/event_source.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "tests/support/config_home.h"
#include "vorpsave/game/gamewnd.h"
#include "vorpsave/game/theshow.h"
#include "vorpsave/shell/saverapp.h"
#include "vorpsave/shell/saverwnd.h"

namespace {

// Runs CSaverApp against a scripted window system and scripted dialogs, with a config home of the
// test's own. SetDialogBackend takes a pointer to the `dialogs` member, so TearDown clears it
// before that member is destroyed.
class SaverAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    events.SetScreenSize(1024, 768);
    SetDialogBackend(&dialogs);
  }
  void TearDown() override {
    SetDialogBackend(nullptr);
  }

  // Starts the application up with the arguments after the program name.
  void StartUp(CSaverApp& app, std::vector<std::string> args) {
    // argv holds pointers into the strings of `arguments`, so it is filled only once that vector
    // has its final size; a later insertion could move short strings and leave the pointers
    // dangling. They stay good until the next StartUp on this fixture, so an earlier app must not
    // need its arguments after that.
    args.insert(args.begin(), "flarnex");
    arguments = std::move(args);
    argv.clear();
    for (std::string& a : arguments) {
      argv.push_back(a.data());
    }
    // The closing null matches what main receives and is not counted in the argc passed below.
    argv.push_back(nullptr);
    app.StartUp(static_cast<int>(arguments.size()), argv.data());
  }

  TempConfigHome home;
  ScriptedEvents events;
  ScriptedDialogs dialogs;
  std::vector<std::string> arguments;
  std::vector<char*> argv;
};

TEST_F(SaverAppTest, TheSwitchChoosesSettingsSaverOrNothing) {
  enum class Opens { Settings, Saver, Nothing };
  struct Case {
    std::vector<std::string> args;
    Opens opens;
  };
  // The switch counts with no prefix, one slash or one dash, in either case, and words after it do
  // no harm. It must be the whole word: "cx" and "//s" open nothing. No argument at all means
  // settings, while an empty argument means nothing.
  const Case cases[] = {
      {{}, Opens::Settings},         {{"c"}, Opens::Settings},     {{"/c"}, Opens::Settings},
      {{"-C"}, Opens::Settings},     {{"s"}, Opens::Saver},        {{"/s"}, Opens::Saver},
      {{"-S"}, Opens::Saver},        {{"s", "more"}, Opens::Saver}, {{"x"}, Opens::Nothing},
      {{"cx"}, Opens::Nothing},      {{"//s"}, Opens::Nothing},    {{""}, Opens::Nothing},
  };
  for (const Case& c : cases) {
    std::string name = c.args.empty() ? "(none)" : c.args[0];
    CSaverApp app;
    StartUp(app, c.args);
    // The fixture's dialogs serve every case, so the count runs on and only the difference belongs
    // to this one.
    int opened = dialogs.Opened();
    if (c.opens == Opens::Settings) {
      // The step is queued before InitInstance because the settings dialog runs inside that call
      // and has to be closed there.
      dialogs.Then([](ScriptedDialog& d) { d.Close(); });
    }
    BOOL run = app.InitInstance();
    // Only the saver leaves work for the message loop. The settings are already over when
    // InitInstance returns, so they give FALSE just as an unknown switch does.
    ASSERT_EQ(run, c.opens == Opens::Saver) << name;
    ASSERT_EQ(dialogs.Opened() - opened, c.opens == Opens::Settings ? 1 : 0) << name;
    ASSERT_STREQ(app.m_pszRegistryKey, "Flarnex Screen Saver") << name;
    if (c.opens == Opens::Saver) {
      ASSERT_NE(app.m_pMainWnd, nullptr) << name;
      ASSERT_NE(dynamic_cast<CSaverWnd*>(app.m_pMainWnd), nullptr) << name;
      ASSERT_TRUE(IsWindowVisible(app.m_pMainWnd->m_hWnd)) << name;
      // Destroying the window also clears m_pMainWnd, as the next line checks, so the window must
      // not be reached through the app afterwards.
      app.m_pMainWnd->DestroyWindow();
      ASSERT_EQ(app.m_pMainWnd, nullptr) << name;
    } else {
      ASSERT_EQ(app.m_pMainWnd, nullptr) << name;
      ASSERT_EQ(app.ExitInstance(), 0) << name;
    }
    // Works off the messages this case left in the queue so that they do not reach the next one.
    RunMessageLoopTurns(100);
  }
}

TEST_F(SaverAppTest, WithoutADisplayTheSaverAndTheSettingsFailWithAnExitStatus) {
  events.SetDisplayMissing(true);
  CSaverApp saver;
  StartUp(saver, {"s"});
  EXPECT_FALSE(saver.InitInstance());
  EXPECT_EQ(saver.m_pMainWnd, nullptr);
  EXPECT_EQ(saver.ExitInstance(), 1);

  SetDialogBackend(nullptr);  // no dialog can be shown
  CSaverApp settings;
  StartUp(settings, {"c"});
  // InitInstance gives FALSE for settings that ran as well, so only the exit status tells the two
  // apart: 0 after a dialog that was shown, 1 here.
  EXPECT_FALSE(settings.InitInstance());
  EXPECT_EQ(settings.ExitInstance(), 1);
}

TEST_F(SaverAppTest, HostOptionsOpenTheSaverOrEndWithAStatus) {
  struct Case {
    std::vector<std::string> args;
    BOOL run;
    int status;
  };
  // FALSE from InitInstance covers two outcomes, and the status separates them: 0 when the request
  // was dealt with, as for --help, and 1 when a window id is missing, not a number or zero.
  const Case cases[] = {
      {{"--root"}, TRUE, 0},
      {{"-root", "--no-sound"}, TRUE, 0},
      {{"--help"}, FALSE, 0},
      {{"--version"}, FALSE, 0},
      {{"--window-id"}, FALSE, 1},
      {{"--window-id", "abc"}, FALSE, 1},
      {{"--window-id", "0"}, FALSE, 1},
      {{"--window-id", ""}, FALSE, 1},  // an unset variable passed on must not cover every monitor
      {{"/p"}, FALSE, 1},
      {{"/p", "abc"}, FALSE, 1},
      {{"/a"}, FALSE, 0},
      {{"/a", "1049130"}, FALSE, 0},
  };
  for (const Case& c : cases) {
    const std::string name = c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "");
    CSaverApp app;
    StartUp(app, c.args);
    ASSERT_EQ(app.InitInstance(), c.run) << name;
    ASSERT_EQ(app.m_pMainWnd != nullptr, c.run == TRUE) << name;
    // The status is read after the window is gone, so the 0 of the --root cases belongs to a saver
    // that opened and closed.
    if (app.m_pMainWnd != nullptr) app.m_pMainWnd->DestroyWindow();
    ASSERT_EQ(app.ExitInstance(), c.status) << name;
    RunMessageLoopTurns(100);
  }
}

TEST_F(SaverAppTest, TheShowsOptionsOverrideTheStoredSettingsForThisRunOnly) {
  // The stored values are the reverse of what the options ask for, so each option has to change
  // something to pass.
  home.StoreSettings("[Settings]\nSound=1\nHigh Detail=0\n");
  const std::string stored = home.SettingsText();
  CSaverApp app;
  StartUp(app, {"--no-sound", "--high-detail", "s"});
  ASSERT_TRUE(app.InitInstance());
  EXPECT_EQ(TheShow().GetSettings().sound, FALSE);
  EXPECT_EQ(TheShow().GetSettings().highDetail, TRUE);
  app.m_pMainWnd->DestroyWindow();
  RunMessageLoopTurns(100);
  // Compared after the window has closed, so a save made on opening or on closing would show.
  EXPECT_EQ(home.SettingsText(), stored);

  // A second run in the same process: sound back at 1 and high detail at 0 show that the first
  // run's options did not stay behind in the show's settings.
  CSaverApp asStored;
  StartUp(asStored, {"--root"});
  ASSERT_TRUE(asStored.InitInstance());
  EXPECT_EQ(TheShow().GetSettings().sound, TRUE);
  EXPECT_EQ(TheShow().GetSettings().highDetail, FALSE);
  asStored.m_pMainWnd->DestroyWindow();
  RunMessageLoopTurns(100);
}

TEST_F(SaverAppTest, ThePreviewIsSilentWhateverTheSettingsAndOptionsSay) {
  home.StoreSettings("[Settings]\nSound=1\nHigh Detail=1\n");
  // The window id may follow /p as its own argument or after a colon. The second case also asks
  // for sound, and the preview must win over it.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"/p", "1049130"}, {"--sound", "/p:1049130"}}) {
    CSaverApp app;
    StartUp(app, args);
    ASSERT_TRUE(app.InitInstance()) << args[0];
    EXPECT_EQ(TheShow().GetSettings().sound, FALSE) << args[0];
    // Only the sound is forced off; high detail still follows the stored setting.
    EXPECT_EQ(TheShow().GetSettings().highDetail, TRUE) << args[0];
    app.m_pMainWnd->DestroyWindow();
    RunMessageLoopTurns(100);
  }
}

TEST_F(SaverAppTest, ThePaceComesFromTheCommandLineThenTheSettingsThenIsClassic) {
  // An option beats the stored pace, and a stored pace beats the classic default. Section, key and
  // value match in any letter case; an unknown value such as "fast", or a Pace under another
  // section, counts as not set.
  struct Case {
    const char* stored;  // the stored settings, or null for none
    std::vector<std::string> args;
    FramePace want;
  } cases[] = {
      {nullptr, {"s"}, FramePace::kClassic},
      {"[Settings]\nSound=1\n", {"s"}, FramePace::kClassic},
      {"[Settings]\nPace=smooth\n", {"s"}, FramePace::kSmooth},
      {"[settings]\npace=Smooth\n", {"--root"}, FramePace::kSmooth},
      {"[Settings]\nPace=classic\n", {"s"}, FramePace::kClassic},
      {"[Settings]\nPace=fast\n", {"s"}, FramePace::kClassic},
      {"[Other]\nPace=smooth\n", {"s"}, FramePace::kClassic},
      {nullptr, {"--smooth", "s"}, FramePace::kSmooth},
      {"[Settings]\nPace=smooth\n", {"--classic", "s"}, FramePace::kClassic},
      {"[Settings]\nPace=classic\n", {"--smooth", "--root"}, FramePace::kSmooth},
  };
  for (const Case& c : cases) {
    std::string name = c.stored != nullptr ? c.stored : "(none) ";
    for (const std::string& a : c.args) name += a + " ";
    if (c.stored != nullptr) {
      home.StoreSettings(c.stored);
    } else {
      // The settings stored by the case before are still in the config home, so "none" needs them
      // removed.
      home.RemoveSettings();
    }
    // The opposite of what is wanted, so that a pace left as it was shows.
    SetFramePace(c.want == FramePace::kSmooth ? FramePace::kClassic : FramePace::kSmooth);
    CSaverApp app;
    StartUp(app, c.args);
    ASSERT_TRUE(app.InitInstance()) << name;
    ASSERT_EQ(CurrentFramePace(), c.want) << name;
    app.m_pMainWnd->DestroyWindow();
    RunMessageLoopTurns(100);
  }
  // The pace is global and the last case leaves it smooth, so it is put back for the tests that
  // follow.
  SetFramePace(FramePace::kClassic);
}

// Ends the saver with a key press in its second frame.
class CKeyInSecondFrame : public CGame {
 public:
  std::string log;
  void StartGame(int nRunState, int nMode, DWORD dwFlags) override {
    log += "start ";
    CGame::StartGame(nRunState, nMode, dwFlags);
  }
  void StopGame() override {
    log += "stop ";
    CGame::StopGame();
  }
  void RenderFullScreen(CDC*) override {
    log += "frame ";
    if (++frames == 2) {
      // Posted, not sent, so the window closes from the loop after this frame has returned. The
      // loop handles the key before its next tick, which is why the log ends at two frames.
      PostMessageA(GetGameWindow(), WM_KEYDOWN, 'A', 1);
    }
  }
  int frames = 0;
};

TEST_F(SaverAppTest, LoopTicksWhileIdleAndEndsWithTheWindowPostingTheQuitAgain) {
  CKeyInSecondFrame show;
  // The show must be in place before the window opens and stay until Run returns; being a local,
  // it is taken out again before it goes out of scope.
  SetTheShow(&show);
  CSaverApp app;
  StartUp(app, {"s"});
  ASSERT_TRUE(app.InitInstance());
  EXPECT_EQ(app.Run(), 0);
  SetTheShow(nullptr);
  EXPECT_EQ(show.log, "start frame frame stop ");
  EXPECT_EQ(app.m_pMainWnd, nullptr);
  MSG msg{};
  // Run has to take the quit message out of the queue to end, so finding one here shows that it
  // posted the message again for a loop further out.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
}

// Sets the fatal flag when started, as a show whose display cannot be set up does.
class CFailingShow : public CGame {
 public:
  void StartGame(int nRunState, int nMode, DWORD dwFlags) override {
    CGame::StartGame(nRunState, nMode, dwFlags);
    // Set after the base start has finished, so the failure is met on a show that has otherwise
    // started.
    SetFatal();
  }
};

TEST_F(SaverAppTest, AShowWithoutItsDisplayClosesTheSaverWithAFailureStatus) {
  CFailingShow show;
  SetTheShow(&show);
  CSaverApp app;
  StartUp(app, {"s"});
  // Opening succeeds because the show starts only with the first tick. The failure therefore comes
  // out of Run, as 1 where a key press gives 0.
  ASSERT_TRUE(app.InitInstance());
  EXPECT_EQ(app.Run(), 1);
  SetTheShow(nullptr);
  EXPECT_EQ(app.m_pMainWnd, nullptr);
}

TEST_F(SaverAppTest, QuitWithACodeEndsTheLoopWithThatCode) {
  CSaverApp app;
  StartUp(app, {"s"});
  ASSERT_TRUE(app.InitInstance());
  // The quit is waiting before the loop begins. Run handles messages ahead of ticks, so it ends
  // with 7 before the show starts and leaves the window open.
  PostQuitMessage(7);
  EXPECT_EQ(app.Run(), 7);
  MSG msg{};
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 7u);
  EXPECT_FALSE(static_cast<CGameWnd*>(app.m_pMainWnd)->IsShowRunning());  // the quit came before any tick
  ASSERT_NE(app.m_pMainWnd, nullptr);
  // No close was asked for, so the window outlives the loop and the test has to destroy it.
  app.m_pMainWnd->DestroyWindow();
}

}  // namespace
