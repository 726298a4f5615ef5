#include "vorpsave/game/gamewnd.h"

#include "platform/framework/winapp.h"
#include "platform/win/clock.h"
#include "platform/win/window.h"
#include "platform/win/window_sight.h"
#include "vorpsave/game/theshow.h"

namespace {
LPCSTR g_lpszGameClass = nullptr;
// How often a show nobody sees looks whether the screen came back.
constexpr DWORD kUnseenLookMs = 250;
}

BEGIN_MESSAGE_MAP(CGameWnd, CWnd)
  ON_WM_TIMER()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CGameWnd::CreateGameWindow(DWORD dwExStyle, DWORD dwStyle, const RECT* pRect, CWnd* pParent,
                                UINT /*nID*/, void* /*pContext*/) {
  if (g_lpszGameClass == nullptr) {
    HCURSOR cursor = LoadCursorA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(IDC_GAMECURSOR));
    g_lpszGameClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, cursor, nullptr, nullptr);
  }
  return CreateEx(dwExStyle, g_lpszGameClass, "", dwStyle, pRect->left, pRect->top,
                  pRect->right - pRect->left, pRect->bottom - pRect->top,
                  pParent != nullptr ? pParent->GetSafeHwnd() : nullptr, nullptr, nullptr);
}

// The frame pump: the first tick starts the show, every later one draws a frame.
void CGameWnd::OnTimer(UINT /*nIDEvent*/) {
  CGame& show = TheShow();
  if (show.IsFatal()) {
    if (CWnd* main = AfxGetMainWnd()) {
      main->PostMessage(WM_CLOSE, 0, 0);
    }
    return;
  }
  if (show.GetRunState() != GAME_NOT_STARTED && m_bShowRunning) {
    // A frame nobody can see (the monitors asleep, the window covered) is not drawn; the show's
    // clock stands still meanwhile, so that it picks up where it was when the screen comes back.
    const BOOL seen = IsWindowSeen(m_hWnd);
    HoldClock(!seen);
    if (!seen) {
      WaitForInput(kUnseenLookMs);
      return;
    }
    show.RenderFullScreen(nullptr);
  } else if (!m_bWindowDestroyed) {
    show.SetGameWindow(m_hWnd);
    show.StartGame(GAME_RUNNING, GAME_MODE_WINDOWED, 0);
    m_bShowRunning = TRUE;
  }
}

void CGameWnd::OnDestroy() {
  m_bWindowDestroyed = TRUE;
  TheShow().StopGame();
  CWnd::OnDestroy();
}
