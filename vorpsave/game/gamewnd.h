// The game window: turns every timer message into one step of the show, and stops the show when
// it is destroyed.
#pragma once

#include "platform/framework/wnd.h"
#include "platform/win/wintypes.h"

// The cursor resource of the game window's class.
constexpr UINT IDC_GAMECURSOR = 129;

// The show draws only through its own frames, so WM_PAINT is left to the default handling,
// which just validates the window.
class CGameWnd : public CWnd {
 public:
  // The id and context are accepted for the callers' sake and not passed on.
  virtual BOOL CreateGameWindow(DWORD dwExStyle, DWORD dwStyle, const RECT* pRect, CWnd* pParent,
                                UINT nID, void* pContext);
  // Set once this window has started the show; never cleared.
  BOOL IsShowRunning() const { return m_bShowRunning; }

 protected:
  void OnTimer(UINT nIDEvent);
  void OnDestroy();

  DECLARE_MESSAGE_MAP()

 private:
  BOOL m_bShowRunning = FALSE;
  // Set when the window is being destroyed; never cleared, so that no later tick starts the show
  // again.
  BOOL m_bWindowDestroyed = FALSE;
};
