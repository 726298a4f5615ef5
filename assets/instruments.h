// The loops' instruments: each renders one note or hit as a mono signal, starting at its onset,
// tail included.
#pragma once

#include "assets/synth.h"

Signal Kick(double punch);
Signal Snare(std::uint64_t seed);
Signal HiHat(bool open, std::uint64_t seed);
Signal Clap(std::uint64_t seed);
Signal Shaker(std::uint64_t seed);
// A filtered saw bass; `bright` 0..1 opens its filter.
Signal Bass(double note, double seconds, double bright);
// A soft chord of detuned saws with a slow swell; `side` 0 or 1 gives two versions of it that
// sound alike but differ sample by sample, for the left and the right.
Signal Pad(const std::vector<double>& notes, double seconds, double cutoff, int side);
// A square-wave lead with vibrato after its attack.
Signal Lead(double note, double seconds, double pulse);
// A short, bright plucked saw for arpeggios.
Signal Arp(double note, double seconds);
// A glassy bell.
Signal Chime(double note, double seconds);
