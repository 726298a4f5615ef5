// A frame window with an active view: the host a game is shown in when it runs inside an
// ordinary application window. The hooks let a frame rearrange itself around a switch to and
// from full screen; the base frame has nothing to rearrange.
#pragma once

#include "platform/framework/wnd.h"

class CView : public CWnd {
 public:
  // The game's logical size changed; the view may resize itself (and repaint when asked).
  virtual void OnGameResize(SIZE /*size*/, BOOL /*bRepaint*/) {}
};

class CFrameWnd : public CWnd {
 public:
  CView* GetActiveView() const { return m_pViewActive; }
  void SetActiveView(CView* pView) { m_pViewActive = pView; }

  // Lays out the view and bars inside the frame again.
  virtual void RecalcLayout() {}
  // Called on the way into full screen, in this order, before the caption goes.
  virtual void SaveLayoutForFullScreen() {}
  virtual void HideBarsForFullScreen() {}
  // Called on the way out of full screen, in this order, once the caption is back.
  virtual void ShowBarsAfterFullScreen() {}
  virtual void RestoreLayoutAfterFullScreen() {}

 private:
  CView* m_pViewActive = nullptr;
};
