// The emblem that bounces off the screen edges while it spins through its four pictures, and the
// maker's logo that now and then plays its script at a random place.
#pragma once

#include "vorpsave/show_logic/stage.h"
#include "vorpsave/show_logic/state.h"

// Limits from the size of the emblem's pictures; the emblem starts in the middle with random steps.
void PlaceEmblem(ShowModule& show, int width, int height);
void UpdateEmblem(ShowModule& show, ShowStage& stage);

// The logo's pictures by frame: forward, a hold on the last one, back; -1 ends a run.
constexpr int kMakerLogoScript[] = {0,  0,  0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 11, 11, 11, 11, 11, 11,
                                    11, 11, 11, 11, 10, 9,  8,  7,  6,  5,  4,  3,  2,  1,  0,  0,  0,  0,  -1};
void UpdateMakerLogo(ShowModule& show, ShowStage& stage);
