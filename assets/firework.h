// The firework: a spark rises on a golden trail, bursts into a rose shell around a jade heart,
// and the stars fall and fade on drooping trails, crackling with glitter. Twelve pictures.
#pragma once

#include "assets/image.h"

inline constexpr int kFireworkSize = 128;
inline constexpr int kFireworkFrames = 12;

IndexedImage MakeFirework(int frame, const Palette& palette);
