// The saver's process-wide flags as a freshly started program has them, for tests that open and
// close the saver window more than once in one process.
#pragma once

#include "vorpsave/game/gamewnd.h"
#include "vorpsave/shell/saverwnd.h"

inline void ResetSaverFlags() {
  g_hGameWnd = nullptr;
  g_bShowRunning = FALSE;
  g_bWindowDestroyed = FALSE;
  g_bFatal = FALSE;
  g_nMouseMoves = 0;
}
