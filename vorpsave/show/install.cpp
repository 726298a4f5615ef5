// The program's one show. Whoever runs it (the program's main, the render tool, a test) puts it in
// the place of the plain game, as they install the display and the sound device.
#include "vorpsave/game/theshow.h"
#include "vorpsave/show/vorpgame.h"

namespace {
struct InstalledShow {
  CVorpGame game;
  ~InstalledShow() { SetTheShow(nullptr); }
};
}  // namespace

CVorpGame& InstallVorpGame() {
  static InstalledShow installed;
  SetTheShow(&installed.game);
  return installed.game;
}
