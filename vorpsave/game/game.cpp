/*
 * Carries a game through start, mode switches, frames and stop. StartGame records the application
 * and its windows, then SetMode calls the leave and enter hooks; Tick and Redraw pick the drawing
 * hook by the current mode and do nothing while the game is paused or quitting. The full-screen
 * pair saves the window's look on entering and puts it back on leaving.
 */
#include "vorpsave/game/game.h"

#include "platform/win/clock.h"

CGame::CGame() {
  // Read last, so that a measurement could begin at once.
  m_dwWindowStart = timeGetTime();
}

// The object is going away: only the base's own stop can run now.
CGame::~CGame() { CGame::StopGame(); }

BOOL CGame::IsStarted() { return GetRunState() != GAME_NOT_STARTED; }

CFrameWnd* CGame::Frame() const { return dynamic_cast<CFrameWnd*>(m_pFrameWnd); }

void CGame::StartGame(int nRunState, int nMode, DWORD dwFlags) {
  m_nRunState = nRunState;
  m_bQuitRequested = FALSE;
  m_dwFlags = dwFlags;
  m_pApp = AfxGetApp();
  m_pFrameWnd = AfxGetMainWnd();
  m_hSavedMenu = m_pFrameWnd != nullptr ? m_pFrameWnd->GetMenu() : nullptr;
  m_pViewWnd = Frame() != nullptr ? Frame()->GetActiveView() : nullptr;
  // Comes after the windows are looked up, because the enter hooks work on them.
  SetMode(nMode);
  if (nMode == GAME_MODE_WINDOWED && Frame() != nullptr) {
    Frame()->RecalcLayout();
  }
}

// The leave hook runs while m_nMode still names the old mode, and ResumeGame while the run state
// is still paused. A second call finds no mode to leave and no pause to end, so it is harmless.
void CGame::StopGame() {
  if (m_nMode == GAME_MODE_FULLSCREEN) {
    LeaveFullScreen();
  } else if (m_nMode == GAME_MODE_WINDOWED) {
    LeaveWindowed();
  }
  m_nMode = GAME_MODE_NONE;
  if (m_nRunState == GAME_PAUSED) {
    ResumeGame();
  }
  m_nRunState = GAME_NOT_STARTED;
}

void CGame::SetMode(int nMode) {
  if ((nMode == GAME_MODE_WINDOWED && (m_dwFlags & GAME_NO_WINDOWED) != 0) ||
      (nMode == GAME_MODE_FULLSCREEN && (m_dwFlags & GAME_NO_FULLSCREEN) != 0) || nMode == m_nMode) {
    return;
  }
  // The hold keeps Tick and Redraw from drawing halfway through a switch. It is a count, so a
  // pause already held by someone else outlasts it.
  HoldPause(TRUE);
  if (m_nMode == GAME_MODE_WINDOWED) {
    LeaveWindowed();
  } else if (m_nMode == GAME_MODE_FULLSCREEN) {
    LeaveFullScreen();
  }
  // Set before the enter hook runs, so that the hook already sees the new mode.
  m_nMode = nMode;
  if (nMode == GAME_MODE_WINDOWED) {
    EnterWindowed();
  } else if (nMode == GAME_MODE_FULLSCREEN) {
    EnterFullScreen();
  }
  HoldPause(FALSE);
}

void CGame::Resize(const SIZE* pSize) { SetExtent(pSize); }

void CGame::SetExtent(const SIZE* pSize) {
  if (pSize->cx == m_nWidth && pSize->cy == m_nHeight) {
    return;
  }
  m_nWidth = pSize->cx;
  m_nHeight = pSize->cy;
  if (m_pViewWnd != nullptr) {
    m_pViewWnd->OnGameResize(SIZE{m_nWidth, m_nHeight}, TRUE);
  }
}

void CGame::SetQuitRequested(BOOL bQuit) {
  m_bQuitRequested = bQuit;
  if (bQuit) {
    RequestQuit();
  }
}

void CGame::RequestQuit() {
  m_bQuitRequested = TRUE;
  if (CWnd* main = AfxGetMainWnd()) {
    // Posted rather than sent, so the caller returns before the window starts closing.
    main->PostMessage(WM_CLOSE, 0, 0);
  }
}

void CGame::ResetFrameTiming(BOOL bClearRate) {
  m_dwWindowStart = timeGetTime();
  m_nFrameCount = 0;
  if (bClearRate) {
    // -1 stands for no rate measured yet; Tick passes FALSE to keep the last rate in place.
    m_nFramesPerSecond = -1;
  }
}

void CGame::Tick(int) {
  if (IsPaused() || IsQuitRequested()) {
    return;
  }
  m_nFrameCount += 1;
  // The unsigned difference stays right when the millisecond clock wraps: from 0xFFFFFF00 to 0x700
  // is 0x800, or 2048 ms. A window of 120 frames then gives 120 / 2 + 1 = 61.
  if (static_cast<DWORD>(timeGetTime() - m_dwWindowStart) >= 2000) {
    m_nFramesPerSecond = m_nFrameCount / 2 + 1;
    ResetFrameTiming(FALSE);
  }
  if (m_nMode == GAME_MODE_WINDOWED) {
    CClientDC dc(m_pViewWnd);
    RenderWindowed(&dc);
  } else if (m_nMode == GAME_MODE_FULLSCREEN) {
    CClientDC dc(m_pFrameWnd);
    RenderFullScreen(&dc);
  }
}

void CGame::Redraw(CDC* pDC) {
  if (IsPaused() || IsQuitRequested()) {
    return;
  }
  if (m_nMode == GAME_MODE_WINDOWED) {
    if (pDC != nullptr) {
      RedrawWindowed(pDC);
    } else {
      CClientDC dc(m_pViewWnd);
      RedrawWindowed(&dc);
    }
  } else if (m_nMode == GAME_MODE_FULLSCREEN) {
    if (pDC != nullptr) {
      RedrawFullScreen(pDC);
    } else {
      CClientDC dc(m_pFrameWnd);
      RedrawFullScreen(&dc);
    }
  }
}

void CGame::EnterFullScreen() {
  CWnd* frame = m_pFrameWnd;
  if (frame == nullptr) {
    return;
  }
  m_hSavedMenu = frame->GetMenu();
  frame->SetMenu(nullptr);
  if (m_pViewWnd != nullptr) {
    m_pViewWnd->ShowWindow(SW_HIDE);
  }
  // Taken before the style and size change, as LeaveFullScreen moves the window back to this
  // rectangle.
  frame->GetWindowRect(&m_rcSaved);
  if (CFrameWnd* host = Frame()) {
    host->SaveLayoutForFullScreen();
    host->HideBarsForFullScreen();
  }
  frame->ModifyStyle(WS_CAPTION | WS_THICKFRAME, 0);
  frame->MoveWindow(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), FALSE);
  frame->Invalidate(TRUE);
}

void CGame::LeaveFullScreen() {
  CWnd* frame = m_pFrameWnd;
  if (m_pViewWnd != nullptr) {
    m_pViewWnd->ShowWindow(SW_SHOW);
  }
  if (frame == nullptr) {
    return;
  }
  frame->ModifyStyle(0, WS_BORDER | WS_CAPTION | WS_THICKFRAME);
  if (CFrameWnd* host = Frame()) {
    host->ShowBarsAfterFullScreen();
    host->RestoreLayoutAfterFullScreen();
  }
  frame->SetMenu(m_hSavedMenu);
  frame->DrawMenuBar();
  // MoveWindow wants a width and height, not corners: left 100 and right 740 give 640.
  frame->MoveWindow(m_rcSaved.left, m_rcSaved.top, m_rcSaved.right - m_rcSaved.left,
                    m_rcSaved.bottom - m_rcSaved.top, TRUE);
  frame->Invalidate(TRUE);
  if (CFrameWnd* host = Frame()) {
    host->RecalcLayout();
  }
}
