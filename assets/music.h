// The three music loops, stereo, each sixteen bars at one tempo and seamless where it wraps round:
// every note's tail, echo and reverb that runs past the end sounds again at the start.
#pragma once

#include "assets/synth.h"

struct Stereo {
  Signal left, right;
};

Stereo MakeLoop(int which);  // 0: a steady night drive, 1: a floating calm, 2: a driving pulse

inline constexpr int kLoopCount = 3;
// Beats a minute of every loop: sixteen bars of four beats last 32 seconds.
inline constexpr double kLoopTempo = 120;
// The loops' peak: 1 dB under full scale, so the music has the whole 8-bit range to itself.
inline constexpr double kLoopPeak = 0.891;
