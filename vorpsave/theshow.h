// The one show object the game window drives. Until a game puts itself in its place it is a
// plain CGame, which starts and stops but draws nothing.
#pragma once

#include "vorpsave/game.h"

CGame& TheShow();

// Puts `show` in the place of the show (null gives the plain CGame back). The object is not
// owned and must outlive its use; the program's show calls this while globals are constructed,
// which is safe in any order because the place itself needs no construction.
void SetTheShow(CGame* show);
