#include "assets/music.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "assets/instruments.h"
#include "assets/shapes.h"

namespace {

// A loop being assembled: notes are placed on a grid of sixteenth steps; what they play goes to
// the dry mix or through the reverb, and everything wraps round the loop's end.
class LoopMix {
 public:
  static constexpr double kDrive = 1.8;

  LoopMix(double bpm, int bars)
      : stepSamples_(kRate * 60 / bpm / 4), length_(static_cast<std::size_t>(std::lround(bars * 16 * stepSamples_))) {
    for (Signal* s : {&dry_.left, &dry_.right, &send_.left, &send_.right}) s->assign(length_, 0.0);
  }

  double StepSeconds() const { return stepSamples_ / kRate; }

  // `pan` -1 (left) .. 1 (right), at constant power; `send` 0..1 is the share sent to the reverb.
  void Add(const Signal& s, double step, double gain, double pan, double send = 0) {
    const std::size_t at = static_cast<std::size_t>(std::lround(step * stepSamples_)) % length_;
    const double angle = (pan + 1) * kPi / 4;
    const double l = gain * std::cos(angle) * std::sqrt(2.0), r = gain * std::sin(angle) * std::sqrt(2.0);
    Mix(dry_.left, s, at, l * (1 - send), true);
    Mix(dry_.right, s, at, r * (1 - send), true);
    Mix(send_.left, s, at, l * send, true);
    Mix(send_.right, s, at, r * send, true);
  }

  // The note and its echoes, bouncing from side to side.
  void AddWithEcho(const Signal& s, double step, double gain, double pan, double send, double delaySteps, int repeats) {
    for (int k = 0; k <= repeats; ++k) Add(s, step + k * delaySteps, gain * std::pow(0.45, k), k % 2 ? -pan : pan, send);
  }

  Stereo Finish(double reverbSeconds) {
    const Signal wetL = Reverb(send_.left, reverbSeconds, 1, true, 1);
    const Signal wetR = Reverb(send_.right, reverbSeconds, 1, true, 2);
    Stereo out = dry_;
    for (std::size_t i = 0; i < length_; ++i) {
      out.left[i] += wetL[i];
      out.right[i] += wetR[i];
    }
    // A soft knee over the loudest hits lifts the body of the music above the 8-bit noise without
    // any hard clipping; being the same at every sample, it keeps the loop seamless.
    const double peak = std::max(Peak(out.left), Peak(out.right));
    for (Signal* s : {&out.left, &out.right}) {
      for (double& v : *s) v = kLoopPeak * std::tanh(kDrive * v / peak) / std::tanh(kDrive);
    }
    return out;
  }

 private:
  double stepSamples_;
  std::size_t length_;
  Stereo dry_, send_;
};

struct Note {
  double step, note, length;  // in steps
};

// Drums from a pattern of 16 characters per bar; `x` hits, `.` rests.
template <typename Hit>
void Drums(const char* pattern, int bars, Hit&& hit) {
  for (int bar = 0; bar < bars; ++bar) {
    for (int i = 0; i < 16; ++i) {
      if (pattern[i] != '.') hit(bar * 16 + i, pattern[i]);
    }
  }
}

// A steady night drive in A minor at 112 beats a minute: four-to-the-floor drums, pulsing bass,
// a warm pad and a singing lead with echo.
Stereo NightDrive() {
  constexpr int kBars = 8;
  LoopMix mix(112, kBars);
  const double step = mix.StepSeconds();
  const std::vector<std::vector<double>> chords{{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}};
  const double roots[] = {45, 41, 48, 43};
  for (int bar = 0; bar < kBars; ++bar) {
    const int c = bar % 4;
    mix.Add(Pad(chords[c], 16 * step, 1800), bar * 16, 0.9, 0, 0.6);
    for (int i = 0; i < 8; ++i) {
      const double note = roots[c] + (i % 2 ? 12 : 0);
      mix.Add(Bass(note, 1.6 * step, i == 0 ? 1 : 0.5), bar * 16 + i * 2, 0.55, 0);
    }
  }
  const Note melody[] = {
      {0, 76, 4},   {4, 74, 2},   {6, 72, 2},   {8, 69, 6},   {14, 72, 2},  {16, 72, 4},  {20, 74, 4},
      {24, 76, 6},  {30, 77, 2},  {32, 79, 6},  {38, 76, 2},  {40, 74, 4},  {44, 72, 4},  {48, 74, 8},
      {56, 71, 4},  {60, 67, 4},  {64, 76, 4},  {68, 79, 2},  {70, 76, 2},  {72, 81, 6},  {78, 79, 2},
      {80, 77, 4},  {84, 76, 4},  {88, 72, 6},  {94, 74, 2},  {96, 76, 6},  {102, 79, 2}, {104, 76, 4},
      {108, 72, 4}, {112, 74, 6}, {118, 72, 2}, {120, 71, 4}, {124, 74, 4},
  };
  for (const Note& n : melody) {
    mix.AddWithEcho(Lead(n.note, n.length * step * 0.9, 0.3), n.step, 0.32, 0.25, 0.35, 3, 3);
  }
  Drums("x...x...x...x...", kBars, [&](int s, char) { mix.Add(Kick(1), s, 0.8, 0); });
  Drums("....x.......x...", kBars, [&](int s, char) { mix.Add(Snare(s), s, 0.45, 0.05, 0.3); });
  Drums("x.x.x.x.x.x.x.o.", kBars, [&](int s, char k) { mix.Add(HiHat(k == 'o', s), s, 0.22, 0.35); });
  return mix.Finish(1.6);
}

// A slow, floating calm in D major at 76 beats a minute: wide pads, chimes rippling through the
// chords, a soft heartbeat of a kick.
Stereo Calm() {
  constexpr int kBars = 4;
  LoopMix mix(76, kBars);
  const double step = mix.StepSeconds();
  const std::vector<std::vector<double>> chords{{50, 54, 57, 61}, {47, 50, 54, 57}, {43, 47, 50, 54}, {45, 49, 52, 57}};
  const double roots[] = {38, 35, 31, 33};
  const int ripple[] = {0, 1, 2, 3, 2, 3, 1, 2};
  for (int bar = 0; bar < kBars; ++bar) {
    mix.Add(Pad(chords[bar], 16 * step, 1200), bar * 16, 1.1, 0, 0.7);
    mix.Add(Bass(roots[bar], 14 * step, 0), bar * 16, 0.4, 0, 0.2);
    for (int i = 0; i < 8; ++i) {
      const double note = chords[bar][ripple[i]] + 24;
      mix.AddWithEcho(Chime(note, 1.6), bar * 16 + i * 2, 0.16, i % 2 ? 0.5 : -0.5, 0.6, 3, 2);
    }
  }
  Drums("x.........x.....", kBars, [&](int s, char) { mix.Add(Kick(0.5), s, 0.55, 0, 0.2); });
  Drums("..x...x...x...x.", kBars, [&](int s, char) { mix.Add(HiHat(false, s), s, 0.1, -0.3, 0.4); });
  return mix.Finish(2.4);
}

// A fast pulse in E minor at 138 beats a minute: a running sixteenth bass, claps, open hats on
// the off-beats and short lead stabs.
Stereo Pulse() {
  constexpr int kBars = 8;
  LoopMix mix(138, kBars);
  const double step = mix.StepSeconds();
  const std::vector<std::vector<double>> chords{{64, 67, 71}, {60, 64, 67}, {62, 66, 69}, {59, 63, 66}};
  const double roots[] = {40, 36, 38, 35};
  const int arp[] = {0, 12, 7, 12};
  const int stabs[] = {0, 3, 6, 10, 12};
  for (int bar = 0; bar < kBars; ++bar) {
    const int c = (bar / 2) % 4;
    mix.Add(Pad(chords[c], 16 * step, 2400), bar * 16, 0.6, 0, 0.5);
    for (int i = 0; i < 16; ++i) {
      mix.Add(Bass(roots[c] + arp[i % 4], 0.8 * step, i % 4 == 0 ? 0.9 : 0.4), bar * 16 + i, 0.42, 0);
    }
    for (int s : stabs) {
      const double note = chords[c][(s + bar) % 3] + 12;
      mix.AddWithEcho(Lead(note, 1.2 * step, 0.25), bar * 16 + s, 0.2, 0.4, 0.3, 3, 2);
    }
  }
  Drums("x...x...x...x...", kBars, [&](int s, char) { mix.Add(Kick(1.1), s, 0.85, 0); });
  Drums("....x.......x...", kBars, [&](int s, char) { mix.Add(Clap(s), s, 0.5, 0, 0.3); });
  Drums("c.o.c.o.c.o.c.oc", kBars, [&](int s, char k) { mix.Add(HiHat(k == 'o', s), s, 0.2, 0.3); });
  return mix.Finish(1.2);
}

}  // namespace

Stereo MakeLoop(int which) {
  switch (which) {
    case 0:
      return NightDrive();
    case 1:
      return Calm();
    default:
      return Pulse();
  }
}
