/*
 * Hands out the installed show, or a fallback built on first need.
 */
#include "vorpsave/game/theshow.h"

namespace {
constinit CGame* g_pShow = nullptr;
}  // namespace

CGame& TheShow() {
  if (g_pShow != nullptr) {
    return *g_pShow;
  }
  static CGame plainGame;
  return plainGame;
}

void SetTheShow(CGame* show) { g_pShow = show; }
