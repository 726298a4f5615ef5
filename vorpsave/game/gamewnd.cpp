#include "vorpsave/game/gamewnd.h"

#include "platform/framework/winapp.h"
#include "platform/win/window.h"
#include "vorpsave/game/theshow.h"

HWND g_hGameWnd = nullptr;
BOOL g_bShowRunning = FALSE;
BOOL g_bWindowDestroyed = FALSE;
BOOL g_bFatal = FALSE;

namespace {
LPCSTR g_lpszGameClass = nullptr;
}

BEGIN_MESSAGE_MAP(CGameWnd, CWnd)
  ON_WM_CREATE()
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

int CGameWnd::OnCreate(CREATESTRUCTA* lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) {
    return -1;
  }
  g_hGameWnd = m_hWnd;
  return 0;
}

// The frame pump: the first tick starts the show, every later one draws a frame.
void CGameWnd::OnTimer(UINT /*nIDEvent*/) {
  if (g_bFatal) {
    if (CWnd* main = AfxGetMainWnd()) {
      main->PostMessage(WM_CLOSE, 0, 0);
    }
    return;
  }
  CGame& show = TheShow();
  if (show.GetRunState() != GAME_NOT_STARTED && g_bShowRunning) {
    show.RenderFullScreen(nullptr);
  } else if (!g_bWindowDestroyed) {
    show.StartGame(GAME_RUNNING, GAME_MODE_WINDOWED, 0);
    g_bShowRunning = TRUE;
  }
}

void CGameWnd::OnDestroy() {
  g_bWindowDestroyed = TRUE;
  TheShow().StopGame();
  CWnd::OnDestroy();
}
