// The program's one show, in the place of the plain game from the start.
#include "vorpsave/theshow.h"
#include "vorpsave/vorpgame.h"

namespace {
struct TheVorpGame {
  CVorpGame game;
  TheVorpGame() { SetTheShow(&game); }
  ~TheVorpGame() { SetTheShow(nullptr); }
} g_theVorpGame;
}  // namespace
