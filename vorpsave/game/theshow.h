// The one show object the game window drives. Until a game puts itself in its place it is a
// plain CGame, which starts and stops but draws nothing.
#pragma once

#include "vorpsave/game/game.h"

CGame& TheShow();

// Puts `show` in the place of the show (null gives the plain CGame back). The object is not
// owned and must outlive its use.
void SetTheShow(CGame* show);
