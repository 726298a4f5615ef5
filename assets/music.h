// The three music loops, stereo, each an exact whole number of bars long and seamless where it
// wraps round: every note's tail, echo and reverb that runs past the end sounds again at the
// start.
#pragma once

#include "assets/synth.h"

struct Stereo {
  Signal left, right;
};

Stereo MakeLoop(int which);  // 0: a steady night drive, 1: a slow, floating calm, 2: a fast pulse

inline constexpr int kLoopCount = 3;
// The loops' peak: well below full scale, so that the effects sound over them.
inline constexpr double kLoopPeak = 0.5;
