// Explosions and fireworks: three slots of each that wait, burst at a random place with a sound
// panned by that place, and wait again. No burst starts and no wait runs down while the title
// sequence holds the show; bursts under way play to their end.
#pragma once

#include "vorpsave/show_logic/stage.h"
#include "vorpsave/show_logic/state.h"

// Every slot finished, with a long first wait; called once the pictures are there.
void ArmExplosions(ShowModule& show);
void ArmFireworks(ShowModule& show);

void UpdateExplosions(ShowModule& show, ShowStage& stage);
void UpdateFireworks(ShowModule& show, ShowStage& stage);
