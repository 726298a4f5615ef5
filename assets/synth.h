// The sound generator's building blocks: signals as floating-point samples at the program's
// rate, oscillators, filters, envelopes and a small reverb, and the final step to 8-bit PCM.
#pragma once

#include <cstdint>
#include <vector>

#include "assets/random.h"
#include "assets/writers.h"

using Signal = std::vector<double>;

inline constexpr double kRate = kSampleRate;

inline std::size_t Samples(double seconds) { return static_cast<std::size_t>(seconds * kRate + 0.5); }

// Frequency of a MIDI note number (69 = A 440 Hz).
double NoteHz(double note);

// A band-limited sawtooth and square, from a phase 0..1 and its step per sample.
double Saw(double phase, double step);
double Square(double phase, double step);

// A phase accumulator that follows a changing frequency.
struct Phase {
  double value = 0;
  double Advance(double hz) {
    const double step = hz / kRate;
    value += step;
    value -= static_cast<long>(value);
    return step;
  }
};

// The classic two-pole filters (low pass, high pass, band pass) with resonance q.
class Biquad {
 public:
  enum Kind { kLowPass, kHighPass, kBandPass };
  Biquad(Kind kind, double hz, double q) : kind_(kind) { Tune(hz, q); }
  void Tune(double hz, double q);
  double operator()(double x);

 private:
  Kind kind_;
  double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Attack and exponential decay: rises over `attack` seconds, then falls by 60 dB in `decay`.
double Pluck(double t, double attack, double decay);

// White noise in -1..1 from a fixed seed.
class Noise {
 public:
  explicit Noise(std::uint64_t seed) : random_(seed) {}
  double operator()() { return random_.Signed(); }

 private:
  Random random_;
};

// Adds `src` into `dst` from sample `at` on; with `wrap`, what runs past the end comes in again at
// the start, so that a loop carries its own tails round.
void Mix(Signal& dst, const Signal& src, std::size_t at, double gain = 1, bool wrap = false);

// A plate-like reverb (parallel combs into allpasses); `wet` 0..1. With `loop`, the signal is
// treated as endless: the reverb runs over it twice and keeps the second, settled pass.
Signal Reverb(const Signal& dry, double seconds, double wet, bool loop, std::uint32_t seed);

double Peak(const Signal& s);
void Scale(Signal& s, double gain);

// To unsigned 8-bit PCM with triangular dither whose noise is shaped away from the middle of the
// band, one or two channels interleaved. Samples are -1..1 full scale; anything beyond is
// clamped; exact silence stays exact.
std::vector<std::uint8_t> ToPcm8(const Signal& left, const Signal* right, std::uint64_t seed);
