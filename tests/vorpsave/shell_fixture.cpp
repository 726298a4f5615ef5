/*
 * Opens a saver window for a test and moves it on by hand, one step at a time. SetUp puts the
 * recording show in place, which logs each call and hands starts and stops on to CGame. OpenSaver
 * has to come first, since it fills in `hwnd`, by which the other helpers find the window. Turn
 * then empties the queue through Drain and sends the timer message itself, so no test waits for a
 * real timer.
 */
#include "shell_fixture.h"

#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "vorpsave/game/gamewnd.h"
#include "vorpsave/game/theshow.h"
#include "vorpsave/shell/saverwnd.h"

void CRecordingShow::StartGame(int nRunState, int nMode, DWORD dwFlags) {
  log += "start(" + std::to_string(nRunState) + "," + std::to_string(nMode) + "," +
         std::to_string(dwFlags) + ") ";
  CGame::StartGame(nRunState, nMode, dwFlags);
}

void CRecordingShow::StopGame() {
  log += "stop ";
  CGame::StopGame();
}

void CRecordingShow::RenderFullScreen(CDC* pDC) { log += pDC == nullptr ? "frame " : "frame(dc) "; }

void ShellTest::SetUp() {
  events.SetScreenSize(1024, 768);
  events.SetPointer(500, 400);
  SetTheShow(&show);
}

void ShellTest::TearDown() {
  // The saver window deletes itself only through its last message.
  if (SaverOpen()) {
    DestroyWindow(hwnd);
  }
  SetTheShow(nullptr);
}

void ShellTest::OpenSaver() {
  saver = new CSaverWnd;
  ASSERT_TRUE(saver->CreateFullScreen());
  hwnd = saver->m_hWnd;
  app.m_pMainWnd = saver;
}

void ShellTest::Drain() {
  MSG msg{};
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      quitSeen = true;
      quitCode = static_cast<int>(msg.wParam);
      // Messages behind the quit stay queued for the next call.
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

void ShellTest::Turn() {
  Drain();
  if (SaverOpen()) {
    SendMessageA(hwnd, WM_TIMER, 0, 0);
  }
}

bool ShellTest::SaverOpen() const { return IsWindow(hwnd) != FALSE; }

int ShellTest::PendingCloses() {
  int closes = 0;
  MSG msg{};
  // Takes out close requests only and does not dispatch them, so counting leaves the window open
  // and the other messages in place.
  while (PeekMessageA(&msg, hwnd, WM_CLOSE, WM_CLOSE, PM_REMOVE)) {
    ++closes;
  }
  return closes;
}
