#include "vorpsave/shell/saverwnd.h"

#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "vorpsave/game/theshow.h"

BEGIN_MESSAGE_MAP(CSaverWnd, CGameWnd)
  ON_WM_SETCURSOR()
  ON_WM_SYSCOMMAND()
  ON_WM_NCACTIVATE()
  ON_WM_ACTIVATE()
  ON_WM_ACTIVATEAPP()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_MBUTTONDOWN()
  ON_WM_RBUTTONDOWN()
  ON_WM_KEYDOWN()
  ON_WM_SYSKEYDOWN()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CSaverWnd::CreateFullScreen() {
  RECT rect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return CreateGameWindow(WS_EX_TOPMOST, WS_POPUP | WS_VISIBLE, &rect, nullptr, 0, nullptr);
}

BOOL CSaverWnd::OnSetCursor(CWnd* /*pWnd*/, UINT /*nHitTest*/, UINT /*message*/) {
  SetCursor(nullptr);
  return TRUE;
}

// The system's request to start a screen saver, and its close command, mean nothing while the
// saver itself is up.
void CSaverWnd::OnSysCommand(UINT nID, LPARAM lParam) {
  UINT command = nID & 0xFFF0;
  if (command == SC_SCREENSAVE || command == SC_CLOSE) {
    return;
  }
  CGameWnd::OnSysCommand(nID, lParam);
}

BOOL CSaverWnd::OnNcActivate(BOOL bActive) {
  if (!bActive) {
    return FALSE;
  }
  return CGameWnd::OnNcActivate(bActive);
}

void CSaverWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
  if (nState == WA_INACTIVE && IsShowRunning()) {
    RequestClose();
  }
  CGameWnd::OnActivate(nState, pWndOther, bMinimized);
}

void CSaverWnd::OnActivateApp(BOOL bActive, DWORD dwThreadID) {
  if (!bActive && IsShowRunning()) {
    RequestClose();
  }
  CGameWnd::OnActivateApp(bActive, dwThreadID);
}

// Once the show runs, the first two real movements are tolerated and the third closes. The
// first position seen is where the pointer already was, and a repeated position is no movement.
void CSaverWnd::OnMouseMove(UINT nFlags, CPoint point) {
  if (m_nLastMouseX == -1 && m_nLastMouseY == -1) {
    m_nLastMouseX = point.x;
    m_nLastMouseY = point.y;
  } else if (point.x != m_nLastMouseX || point.y != m_nLastMouseY) {
    m_nLastMouseX = point.x;
    m_nLastMouseY = point.y;
    if (IsShowRunning()) {
      if (m_nMouseMoves < 2) {
        m_nMouseMoves += 1;
      } else {
        RequestClose();
      }
    }
  }
  CGameWnd::OnMouseMove(nFlags, point);
}

void CSaverWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  RequestClose();
  CGameWnd::OnLButtonDown(nFlags, point);
}

void CSaverWnd::OnMButtonDown(UINT nFlags, CPoint point) {
  RequestClose();
  CGameWnd::OnMButtonDown(nFlags, point);
}

void CSaverWnd::OnRButtonDown(UINT nFlags, CPoint point) {
  RequestClose();
  CGameWnd::OnRButtonDown(nFlags, point);
}

void CSaverWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  RequestClose();
  CGameWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CSaverWnd::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  RequestClose();
  CGameWnd::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

void CSaverWnd::OnDestroy() {
  // A show that could not set up its display ends the program with a failure status.
  PostQuitMessage(TheShow().IsFatal() ? 1 : 0);
  CGameWnd::OnDestroy();
}

void CSaverWnd::PostNcDestroy() { delete this; }
