// The game window: turns every timer message into one step of the show, and stops the show when
// it is destroyed.
#pragma once

#include "platform/framework/wnd.h"
#include "platform/win/wintypes.h"

// Shared with the saver window and the show.
extern HWND g_hGameWnd;         // the most recently created game window
extern BOOL g_bShowRunning;     // set once the show has been started; never cleared
extern BOOL g_bWindowDestroyed;  // set when the game window is being destroyed; never cleared
extern BOOL g_bFatal;           // set by the show when its display cannot be set up

// The cursor resource of the game window's class.
constexpr UINT IDC_GAMECURSOR = 129;

// The show draws only through its own frames, so WM_PAINT is left to the default handling,
// which just validates the window.
class CGameWnd : public CWnd {
 public:
  // The id and context are accepted for the callers' sake and not passed on.
  virtual BOOL CreateGameWindow(DWORD dwExStyle, DWORD dwStyle, const RECT* pRect, CWnd* pParent,
                                UINT nID, void* pContext);

 protected:
  int OnCreate(CREATESTRUCTA* lpCreateStruct);
  void OnTimer(UINT nIDEvent);
  void OnDestroy();

  DECLARE_MESSAGE_MAP()
};
