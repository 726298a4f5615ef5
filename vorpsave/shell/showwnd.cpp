/*
 * Runs the show in a framed window whose destruction ends the program, with status 1 after a fatal
 * failure.
 */
#include "vorpsave/shell/showwnd.h"

#include "platform/win/keyboard.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "vorpsave/game/theshow.h"

BEGIN_MESSAGE_MAP(CShowWnd, CGameWnd)
  ON_WM_KEYDOWN()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CShowWnd::CreateFramed(LPCSTR title) {
  RECT rect{0, 0, 640, 480};
  if (!CreateGameWindow(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, &rect, nullptr, 0, nullptr)) return FALSE;
  SetWindowTextA(GetSafeHwnd(), title);
  return TRUE;
}

void CShowWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // Posted, not sent, so the base handler still runs before the window closes.
  if (nChar == VK_ESCAPE) PostMessage(WM_CLOSE, 0, 0);
  CGameWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CShowWnd::OnDestroy() {
  PostQuitMessage(TheShow().IsFatal() ? 1 : 0);
  CGameWnd::OnDestroy();
}

// Needs a window made with new; nothing may touch it afterwards.
void CShowWnd::PostNcDestroy() { delete this; }
