// The show in the saver window on the scripted window system and the memory devices: started by
// the first tick, a frame on each later one, closed by a key or by a failed start, and everything
// it took given back.
#include <gtest/gtest.h>

#include <utility>

#include "platform/ddraw/memory/memory_ddraw.h"
#include "platform/dsound/memory/memory_dsound.h"
#include "platform/framework/winapp.h"
#include "platform/win/clock.h"
#include "platform/win/event_source.h"
#include "platform/win/keyboard.h"
#include "platform/win/message_queue.h"
#include "platform/win/resources.h"
#include "platform/win/window.h"
#include "tests/support/config_home.h"
#include "vorpsave/game/gamewnd.h"
#include "vorpsave/game/theshow.h"
#include "vorpsave/shell/saverwnd.h"
#include "vorpsave/show/vorpgame.h"

namespace {

class SaverShowTest : public ::testing::Test {
 protected:
  SaverShowTest() : display(InstallMemoryDirectDraw()), sound(InstallMemoryDirectSound({44100, false, false})) {
    clock.SetAutoStep(1);  // the fades that wait for time see it pass
    SetTheShow(&show);
    events.SetScreenSize(1024, 768);
    events.SetPointer(500, 400);
    show.SetSettings({TRUE, TRUE});
  }
  ~SaverShowTest() override {
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
    SetTheShow(nullptr);
  }

  void OpenSaver() {
    auto* saver = new CSaverWnd;
    ASSERT_TRUE(saver->CreateFullScreen());
    hwnd = saver->m_hWnd;
    app.m_pMainWnd = saver;
  }
  // What the saver's loop does: every queued message, then one tick while the window is there.
  void Turn() {
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) return;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (IsWindow(hwnd)) SendMessageA(hwnd, WM_TIMER, 0, 0);
  }

  ManualClock clock{1000};
  ScriptedEvents events;
  CWinApp app{"Flarnex"};
  MemoryDirectDraw& display;
  MemoryDirectSound& sound;
  // A show of its own, as a freshly started program has.
  CVorpGame show;
  HWND hwnd = nullptr;
};

TEST_F(SaverShowTest, RunsUntilAKeyAndGivesEverythingBack) {
  ASSERT_NE(dynamic_cast<CVorpGame*>(&TheShow()), nullptr);
  OpenSaver();
  Turn();  // the start
  EXPECT_EQ(display.CurrentMode().bitsPerPixel, 8u);
  const int flips = display.FlipCount();
  for (int i = 0; i < 120; ++i) {
    clock.Advance(16);
    Turn();
  }
  EXPECT_EQ(display.FlipCount(), flips + 120);
  EXPECT_NE(static_cast<CVorpGame&>(TheShow()).GetSoundManager(), nullptr);

  events.TypeKey(VK_SPACE);
  for (int i = 0; i < 3; ++i) Turn();
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(TheShow().GetRunState(), GAME_NOT_STARTED);
  EXPECT_EQ(display.LiveObjects(), 0);
  EXPECT_EQ(display.CurrentMode().bitsPerPixel, 32u);  // the desktop's mode again
}

TEST_F(SaverShowTest, OnlyAStoredOneTurnsTheSoundOn) {
  TempConfigHome home;
  app.SetRegistryKey("Flarnex Screen Saver");
  const std::pair<const char*, bool> cases[] = {{"2", false}, {"1", true}, {"-1", false}, {"0", false}, {"1", true}};
  for (const auto& [value, on] : cases) {
    home.StoreSettings(std::string("[Settings]\nSound=") + value + "\n");
    CVorpGame run;  // a new run of the saver, with the settings as the program reads them
    run.SetSettings(ReadStoredSettings(app));
    SetTheShow(&run);
    OpenSaver();
    Turn();
    ASSERT_EQ(run.GetRunState(), GAME_RUNNING) << "Sound=" << value;
    ASSERT_EQ(run.GetSoundManager() != nullptr, on) << "Sound=" << value;
    DestroyWindow(hwnd);
    for (int i = 0; i < 3; ++i) Turn();
    SetTheShow(&show);
  }
}

TEST_F(SaverShowTest, AMissingPictureClosesTheSaverOnTheNextTick) {
  ResourceModule module;
  for (const auto& entry : ProgramModule().Entries())
    if (entry->name.name != "TREV7")
      module.AddStatic(entry->type.id ? MAKEINTRESOURCEA(entry->type.id) : entry->type.name.c_str(),
                       entry->name.id ? MAKEINTRESOURCEA(entry->name.id) : entry->name.name.c_str(), entry->bytes);
  SetProgramModule(&module);
  OpenSaver();
  Turn();  // the start fails
  EXPECT_TRUE(show.IsFatal());
  const int flips = display.FlipCount();
  Turn();  // asks for the close
  Turn();
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(display.FlipCount(), flips);
  EXPECT_EQ(display.LiveObjects(), 0);
  SetProgramModule(nullptr);
}

}  // namespace
