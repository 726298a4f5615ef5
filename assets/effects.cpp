#include "assets/effects.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "assets/shapes.h"

namespace {

// Fades in over the first milliseconds, sets the peak level, and ends the sound where what is
// left has sunk to the 8-bit floor: a tail that quiet is only dither hiss once written, so it is
// cut there, after a short fade, instead of being played out.
Signal Finish(Signal s, double peak = kEffectPeak) {
  const std::size_t in = Samples(0.002);
  for (std::size_t i = 0; i < in && i < s.size(); ++i) s[i] *= double(i) / in;
  Scale(s, peak / Peak(s));
  // The floor: two 8-bit steps, as loud as the dither's hiss; the sound ends a little after the
  // last sample above it.
  constexpr double kFloor = 2.0 / 127;
  std::size_t end = s.size();
  while (end > 0 && std::abs(s[end - 1]) < kFloor) --end;
  end = std::min(s.size(), end + Samples(0.01));
  s.resize(end);
  const std::size_t out = std::min(Samples(0.02), s.size() / 5);
  for (std::size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= double(i) / out;
  return s;
}

// A decaying bell: a frequency-modulated sine whose brightness falls with its level.
Signal Bell(double hz, double seconds, double brightness, double ratio = 3.5) {
  Signal s(Samples(seconds));
  Phase carrier, modulator;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / kRate;
    const double env = Pluck(t, 0.002, seconds);
    modulator.Advance(hz * ratio);
    carrier.Advance(hz);
    const double mod = brightness * env * std::sin(2 * kPi * modulator.value);
    s[i] = env * std::sin(2 * kPi * carrier.value + mod);
  }
  return s;
}

// A chord of detuned band-limited saws through a low pass that follows `cutoff`(t).
template <typename Cutoff, typename Level>
Signal SawChord(std::initializer_list<double> notes, double seconds, Cutoff&& cutoff, Level&& level) {
  Signal s(Samples(seconds));
  for (double note : notes) {
    for (double detune : {-0.09, 0.0, 0.11}) {
      Phase phase;
      phase.value = (note * 7 + detune * 100) * 0.013;
      phase.value -= static_cast<long>(phase.value);
      Biquad filter(Biquad::kLowPass, 1000, 0.9);
      for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = i / kRate;
        if (i % 32 == 0) filter.Tune(cutoff(t), 0.9);
        const double step = phase.Advance(NoteHz(note + detune));
        s[i] += filter(Saw(phase.value, step)) * level(t);
      }
    }
  }
  return s;
}

}  // namespace

Signal MakeExplosionSound() {
  Signal s(Samples(1.7));
  Noise noise(11);
  Random pops(13);
  Biquad rumble(Biquad::kLowPass, 400, 0.7), crack(Biquad::kHighPass, 1500, 0.7), sub(Biquad::kLowPass, 90, 0.8);
  Phase body;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / kRate;
    // The blast: noise whose low pass closes as it dies away.
    if (i % 32 == 0) rumble.Tune(110 + 2400 * std::exp(-t * 10), 0.8);
    const double n = noise();
    const double blast = rumble(n) * Pluck(t, 0.004, 0.6) * 1.3;
    // The boom: a sine falling from 80 to 42 Hz under a rumble of the lowest noise, both ringing
    // on well after the blast.
    body.Advance(42 + 38 * std::exp(-t * 7));
    const double boom = std::sin(2 * kPi * body.value) * Pluck(t, 0.006, 0.9) + 2.5 * sub(n) * Pluck(t, 0.02, 1.1);
    // The crack on top at the very start.
    const double snap = crack(n) * Pluck(t, 0.0005, 0.08) * 0.7;
    s[i] = blast + 1.1 * boom + snap;
  }
  // A soft saturation gives the boom weight without clipping.
  for (double& v : s) v = std::tanh(1.5 * v);
  // The crackle of the debris: short bright pops, thick after the blast and thinning out as they
  // die away.
  Biquad crackle(Biquad::kBandPass, 3200, 0.9);
  for (double t = 0.12; t < 1.5; t += pops.Range(0.006, 0.03) * (1 + 2.5 * t)) {
    const std::size_t at = Samples(t);
    const double level = pops.Range(0.5, 1.0) * std::exp(-t * 1.3);
    for (std::size_t k = 0; k < Samples(0.006) && at + k < s.size(); ++k) {
      s[at + k] += crackle(noise()) * level * std::exp(-double(k) / Samples(0.0012));
    }
  }
  return Finish(Reverb(s, 0.9, 0.25, false, 1));
}

Signal MakeFireworkSound() {
  Signal s(Samples(1.5));
  Noise noise(23);
  Random pops(29);
  Phase whistle;
  Biquad hiss(Biquad::kBandPass, 3000, 1.2), bang(Biquad::kLowPass, 900, 0.7);
  // The rocket's flight on screen is brief, so the whistle is a quick upward streak and the
  // crackle carries the rest of the sound while the stars fall.
  constexpr double kBurst = 0.16;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / kRate;
    const double n = noise();
    double v = 0;
    if (t < kBurst) {
      // The rising whistle with a wobble, and the hiss of the rocket.
      const double sweep = 1700 + 1500 * (t / kBurst) + 60 * std::sin(2 * kPi * 40 * t);
      whistle.Advance(sweep);
      const double level = std::min({1.0, t / 0.02, (kBurst - t) / 0.01}) * (0.6 + 0.4 * t / kBurst);
      v += 0.5 * std::sin(2 * kPi * whistle.value) * level + 0.25 * hiss(n) * level;
    }
    const double after = t - kBurst;
    v += 1.3 * bang(n) * Pluck(after, 0.001, 0.35);
    s[i] = v;
  }
  // The crackle: short bright clicks, thick at first and thinning out.
  Biquad crackle(Biquad::kHighPass, 2500, 0.7);
  for (double t = kBurst + 0.06; t < 1.45; t += pops.Range(0.004, 0.03) * (1 + 3 * (t - kBurst))) {
    const std::size_t at = Samples(t);
    const double level = pops.Range(0.3, 1.0) * std::exp(-(t - kBurst) * 2.2);
    for (std::size_t k = 0; k < Samples(0.004) && at + k < s.size(); ++k) {
      s[at + k] += crackle(noise()) * level * std::exp(-double(k) / Samples(0.0008));
    }
  }
  return Finish(Reverb(s, 1.0, 0.3, false, 2));
}

Signal MakeBounceSound() {
  Signal s(Samples(0.45));
  Noise noise(31);
  Biquad knock(Biquad::kBandPass, 2400, 1.5);
  // A short thud under the ring of a struck steel plate: inharmonic partials, the higher ones
  // dying sooner, the lowest two slightly apart so that they beat like metal does. The ring sits
  // above the music's bass and pads, where it carries, and each partial lies between two notes of
  // the scale, so that no note of the music is mistaken for it.
  Phase thud;
  constexpr double kPartials[][3] = {{1210, 1.0, 0.7},  {1223, 0.6, 0.6},  {2720, 0.8, 0.4},
                                     {3420, 0.55, 0.25}, {4840, 0.4, 0.15}, {6450, 0.25, 0.1}};
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / kRate;
    thud.Advance(110 + 160 * std::exp(-t * 40));
    double v = 0.5 * std::sin(2 * kPi * thud.value) * Pluck(t, 0.001, 0.07);
    for (const auto& p : kPartials) v += 0.3 * p[1] * std::sin(2 * kPi * p[0] * t) * Pluck(t, 0.0004, p[2]);
    v += 0.5 * knock(noise()) * Pluck(t, 0.0003, 0.015);
    s[i] = v;
  }
  return Finish(s, kBouncePeak);
}

Signal MakeMakerJingle() {
  Signal s(Samples(1.5));
  // Up the major chord and a bright top note, then the chord rings together.
  constexpr double kNotes[][3] = {{72, 0.00, 0.8}, {76, 0.11, 0.8}, {79, 0.22, 0.8}, {84, 0.33, 1.1}};
  for (const auto& n : kNotes) {
    Mix(s, Bell(NoteHz(n[0]), 1.5 - n[1], 2.2), Samples(n[1]), 0.5);
    Mix(s, Bell(NoteHz(n[0] + 12), 0.6, 1.2, 2.0), Samples(n[1]), 0.15 * n[2]);
  }
  for (double note : {60.0, 67.0}) Mix(s, Bell(NoteHz(note), 1.1, 0.8, 1.0), Samples(0.33), 0.3);
  return Finish(Reverb(s, 1.2, 0.3, false, 3));
}

Signal MakeTitleStinger() {
  constexpr double kLength = 2.0;
  // A brassy stab of open fifths on A over a sub drop, with no third so that it sits over any of
  // the loops: the low pass flares open, then closes as the chord dies.
  Signal s = SawChord(
      {33, 45, 52, 57, 64, 69}, kLength, [](double t) { return 500 + 5200 * std::exp(-t * 3.2) * std::min(1.0, t / 0.02); },
      [&](double t) { return Pluck(t, 0.012, kLength * 0.95) * 0.16; });
  Noise noise(41);
  Biquad air(Biquad::kLowPass, 2500, 0.7);
  Phase sub;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / kRate;
    sub.Advance(55 * (1 + 0.4 * std::exp(-t * 25)));
    s[i] += 0.55 * std::sin(2 * kPi * sub.value) * Pluck(t, 0.003, 1.2) + 0.5 * air(noise()) * Pluck(t, 0.001, 0.25);
  }
  for (double& v : s) v = std::tanh(1.3 * v);
  return Finish(Reverb(s, 1.6, 0.35, false, 4), kTitlePeak);
}

Signal MakeTitleSparkle() {
  Signal s(Samples(1.5));
  // A run of bells climbing two octaves, each one quieter and briefer.
  constexpr double kScale[] = {76, 79, 81, 83, 86, 88, 91, 93, 95, 98};
  for (int i = 0; i < 10; ++i) {
    const double at = i * 0.065;
    Mix(s, Bell(NoteHz(kScale[i]), 0.9 - at * 0.6, 1.5, 2.0), Samples(at), 0.35 * (1 - i * 0.04));
  }
  Noise noise(43);
  Biquad whoosh(Biquad::kBandPass, 2000, 1.5);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / kRate;
    if (i % 32 == 0) whoosh.Tune(1500 + 5000 * Clamp01(t / 0.7), 1.5);
    s[i] += 0.25 * whoosh(noise()) * std::sin(kPi * Clamp01(t / 0.8));
  }
  return Finish(Reverb(s, 1.4, 0.4, false, 5), kTitlePeak);
}

Signal MakeIntroSwell() {
  constexpr double kLength = 4.6, kPeak = 2.35;
  // A wide A minor chord, the key the first loop starts in, that grows out of silence with its
  // low pass opening, a rising wind, and a bright accent at the top of the swell.
  auto level = [&](double t) {
    return 0.12 * (t < kPeak ? std::pow(t / kPeak, 2.2) : std::exp(-(t - kPeak) * 4.5));
  };
  Signal s = SawChord(
      {33, 45, 52, 57, 60, 64, 71}, kLength, [&](double t) { return 200 + 4500 * std::pow(Clamp01(t / kPeak), 2); }, level);
  Noise noise(47);
  Biquad wind(Biquad::kBandPass, 500, 1.0);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / kRate;
    if (i % 32 == 0) wind.Tune(300 + 4000 * Clamp01(t / kPeak), 1.0);
    s[i] += 1.2 * wind(noise()) * level(t);
  }
  Mix(s, Bell(NoteHz(88), 0.65, 1.8, 2.0), Samples(kPeak - 0.01), 0.45);
  Mix(s, Bell(NoteHz(81), 0.65, 1.2, 2.0), Samples(kPeak - 0.01), 0.35);
  return Finish(Reverb(s, 1.5, 0.35, false, 6), kIntroPeak);
}
