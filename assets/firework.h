// The firework: a spark rises on a golden trail, bursts into a shell of rose and azure stars
// around a jade ring that spreads nearly to the picture's edges, and the stars fall and fade on
// drooping trails, crackling with gold glitter. Twelve pictures.
#pragma once

#include "assets/image.h"

inline constexpr int kFireworkSize = 128;
inline constexpr int kFireworkFrames = 12;

IndexedImage MakeFirework(int frame, const Palette& palette);
