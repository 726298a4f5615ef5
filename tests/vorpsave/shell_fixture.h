// A saver window on the scripted window system, with a show that records what it is asked.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/framework/winapp.h"
#include "platform/win/clock.h"
#include "platform/win/event_source.h"
#include "vorpsave/game/game.h"

class CRecordingShow : public CGame {
 public:
  std::string log;
  void StartGame(int nRunState, int nMode, DWORD dwFlags) override;
  void StopGame() override;
  void RenderFullScreen(CDC* pDC) override;
};

class CSaverWnd;

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates the full-screen saver window as the application's main window.
  void OpenSaver();
  // One pass of the saver's loop: every queued message, then one tick.
  void Turn();
  // Queued messages only, no tick; notes a quit it meets.
  void Drain();
  bool SaverOpen() const;
  // WM_CLOSE requests waiting in the queue for the saver window.
  int PendingCloses();

  ManualClock clock;
  ScriptedEvents events;
  CWinApp app{"Flarnex"};
  CRecordingShow show;
  CSaverWnd* saver = nullptr;
  HWND hwnd = nullptr;
  bool quitSeen = false;
  int quitCode = -1;
};
