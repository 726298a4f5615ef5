// The application object: start-up with its title, the profile integers, and the entry point's
// choice between ending at once and running the loop.
#include <gtest/gtest.h>

#include <string>

#include "platform/framework/winapp.h"
#include "platform/win/event_source.h"
#include "platform/win/message_queue.h"
#include "platform/win/resources.h"
#include "tests/support/config_home.h"

namespace {

class ProfileTest : public ::testing::Test {
 protected:
  // Built before the test body creates its CWinApp and destroyed after it, so the home is there
  // for every profile call.
  TempConfigHome home;
};

TEST_F(ProfileTest, IntegersLiveInTheTitleFileUnderTheRegistryKey) {
  CWinApp app("Flarnex");
  EXPECT_EQ(app.GetProfileInt("Settings", "Sound", 7), 7u);  // no key yet: defaults only
  EXPECT_FALSE(app.WriteProfileInt("Settings", "Sound", 1));

  app.SetRegistryKey("Flarnex Screen Saver");
  EXPECT_STREQ(app.m_pszRegistryKey, "Flarnex Screen Saver");
  EXPECT_STREQ(app.m_pszProfileName, "Flarnex");
  // The default comes back, so the write refused before the key was set left nothing behind.
  EXPECT_EQ(app.GetProfileInt("Settings", "Sound", 0), 0u);
  EXPECT_TRUE(app.WriteProfileInt("Settings", "Sound", 1));
  EXPECT_TRUE(app.WriteProfileInt("Settings", "High Detail", 0));
  EXPECT_EQ(app.GetProfileInt("Settings", "Sound", 0), 1u);
  // Names are matched without regard to case. The default of 5 differs from the stored 0, so the
  // answer must come from the file.
  EXPECT_EQ(app.GetProfileInt("settings", "high detail", 5), 0u);

  const std::string text = home.SettingsText();
  EXPECT_NE(text.find("Sound=1"), std::string::npos);
  EXPECT_NE(text.find("High Detail=0"), std::string::npos);
}

TEST(WinAppTest, StartUpTakesTheTitleFromTheStringTableAndKeepsTheArguments) {
  ResourceModule module;
  module.AddString(AFX_IDS_APP_TITLE, "Flarnex");
  // Has to precede StartUp, which looks up the title in the program module.
  SetProgramModule(&module);
  CWinApp app;
  char program[] = "flarnex";
  char first[] = "/s";
  char second[] = "more";
  char* argv[] = {program, first, second, nullptr};
  app.StartUp(3, argv);
  // Unset before the checks because module is a local; the title must remain readable without it.
  SetProgramModule(nullptr);
  EXPECT_STREQ(app.m_pszAppName, "Flarnex");
  // The program's own name is left out and the rest joined by spaces, while m_argc still counts
  // it.
  EXPECT_STREQ(app.m_lpCmdLine, "/s more");
  EXPECT_EQ(app.m_argc, 3);
  EXPECT_STREQ(app.m_argv[1], "/s");
  EXPECT_EQ(AfxGetApp(), &app);
}

// Records what the entry point calls.
class CRecordingApp : public CWinApp {
 public:
  explicit CRecordingApp(BOOL init) : CWinApp("test"), init_(init) {}
  BOOL InitInstance() override {
    calls += "init ";
    return init_;
  }
  int Run() override {
    calls += "run ";
    // Posted before the loop starts, so the base class's Run finds the quit message and returns
    // its code, 4.
    PostQuitMessage(4);
    return CWinApp::Run();
  }
  std::string calls;

 private:
  BOOL init_;
};

// AfxWinMain is not handed the application and works on the current one, so each case keeps its
// own object in a block.
TEST(WinAppTest, EntryRunsTheLoopOnlyAfterASuccessfulInitialisation) {
  ScriptedEvents events;
  char program[] = "flarnex";
  char* argv[] = {program, nullptr};
  {
    CRecordingApp app(FALSE);
    // A failed initialisation skips Run and returns the exit code, 0 unless SetExitCode changed
    // it.
    EXPECT_EQ(AfxWinMain(1, argv), 0);
    EXPECT_EQ(app.calls, "init ");
  }
  {
    CRecordingApp app(FALSE);
    app.SetExitCode(3);  // a failure the initialisation reported
    EXPECT_EQ(AfxWinMain(1, argv), 3);
  }
  {
    CRecordingApp app(TRUE);
    EXPECT_EQ(AfxWinMain(1, argv), 4);  // the quit's code
    EXPECT_EQ(app.calls, "init run ");
  }
}

}  // namespace
