#include "vorpsave/theshow.h"

namespace {
// Constant-initialised, so a show registering itself from another file's global constructor
// always finds it ready.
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
