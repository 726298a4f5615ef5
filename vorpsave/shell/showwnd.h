// The show in an ordinary top-level window, for trying it or showing it without blanking the
// screen: framed by the window manager, resizable, the picture scaled into it with its shape kept.
// Input inside it is no reason to end; closing the window or Escape ends the program. It owns
// itself and is deleted after its last message.
#pragma once

#include "vorpsave/game/gamewnd.h"

class CShowWnd : public CGameWnd {
 public:
  // 640 x 480 to start, named after the program.
  BOOL CreateFramed(LPCSTR title);

 protected:
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnDestroy();
  void PostNcDestroy() override;

  DECLARE_MESSAGE_MAP()
};
