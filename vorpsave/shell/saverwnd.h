// The saver window: a borderless, topmost popup over the whole screen without a mouse cursor,
// which closes itself on user activity. It owns itself and is deleted after its last message.
#pragma once

#include "platform/framework/geometry.h"
#include "vorpsave/game/gamewnd.h"

class CSaverWnd : public CGameWnd {
 public:
  BOOL CreateFullScreen();

 protected:
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  void OnSysCommand(UINT nID, LPARAM lParam);
  BOOL OnNcActivate(BOOL bActive);
  void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  void OnActivateApp(BOOL bActive, DWORD dwThreadID);
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnMButtonDown(UINT nFlags, CPoint point);
  void OnRButtonDown(UINT nFlags, CPoint point);
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnDestroy();
  void PostNcDestroy() override;

  DECLARE_MESSAGE_MAP()

 private:
  void RequestClose() { PostMessage(WM_CLOSE, 0, 0); }

  // The last mouse position seen, (-1, -1) until there is one.
  int m_nLastMouseX = -1;
  int m_nLastMouseY = -1;
  // Real mouse movements seen while the show runs; never reset.
  int m_nMouseMoves = 0;
};
