// The show's module state as a freshly started program has it, for tests that start the show more
// than once in one process. In the program it is never reset: a restarted show carries on with
// the texture, the pilot and the effects where it left them.
#pragma once

#include "vorpsave/show/vorpgame.h"

inline void ResetShowModule() {
  g_showModule = ShowModule{};
  g_showPictures = ShowPictures{};
}
