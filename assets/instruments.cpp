/*
 * Synthesises each note or hit sample by sample: oscillators or noise pass through filters where
 * the sound needs them, and an envelope over the time since the onset shapes the level. Oscillator
 * phases, noise and filter memories are local to a call and carry over from sample to sample, so
 * samples must be computed in order, while separate calls share nothing. Held notes get extra
 * length beyond their stated seconds, in which a release fades them out.
 */
#include "assets/instruments.h"

#include <cmath>

#include "assets/shapes.h"

Signal Kick(double punch) {
  Signal s(Samples(0.4));
  Phase phase;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / kRate;
    // The pitch drops from 154 Hz to nearly 44 Hz within about a tenth of a second at punch 1.
    // Accumulating the phase keeps the wave continuous while the frequency moves.
    phase.Advance(44 + 110 * punch * std::exp(-t * 35));
    // The tanh rounds off the peaks and holds the result within -1..1, however hard the sine is
    // driven.
    s[i] = std::tanh(1.5 * std::sin(2 * kPi * phase.value) * Pluck(t, 0.001, 0.35));
  }
  return s;
}

Signal Snare(std::uint64_t seed) {
  Signal s(Samples(0.3));
  Noise noise(seed);
  Biquad body(Biquad::kBandPass, 1800, 0.8);
  Phase tone;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / kRate;
    // The drum's tone starts 30 percent sharp, at 240.5 Hz, and settles at 185 Hz; its envelope is
    // shorter than that of the noise, which is left to form the tail.
    tone.Advance(185 * (1 + 0.3 * std::exp(-t * 60)));
    s[i] = 0.9 * body(noise()) * Pluck(t, 0.001, 0.22) + 0.5 * std::sin(2 * kPi * tone.value) * Pluck(t, 0.001, 0.08);
  }
  return s;
}

Signal HiHat(bool open, std::uint64_t seed) {
  Signal s(Samples(open ? 0.32 : 0.07));
  Noise noise(seed);
  // The metal's ring up high and a body in the presence band, where the hats give the music
  // its brightness.
  Biquad high(Biquad::kHighPass, 6000, 0.8), ring(Biquad::kBandPass, 8500, 2.5), body(Biquad::kBandPass, 4200, 1.2);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / kRate;
    // Drawn once per sample, so that the three filters shape the same noise; separate draws would
    // feed them unrelated values.
    const double n = noise();
    s[i] = (0.6 * high(n) + 0.45 * ring(n) + 0.5 * body(n)) * Pluck(t, 0.0005, open ? 0.3 : 0.05);
  }
  return s;
}

Signal Shaker(std::uint64_t seed) {
  Signal s(Samples(0.09));
  Noise noise(seed);
  Biquad band(Biquad::kBandPass, 5200, 1.4);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / kRate;
    // The attack of 0.012 is far slower than the drums' and makes a swish instead of a strike.
    s[i] = band(noise()) * Pluck(t, 0.012, 0.07);
  }
  return s;
}

Signal Clap(std::uint64_t seed) {
  Signal s(Samples(0.3));
  Noise noise(seed);
  Biquad band(Biquad::kBandPass, 1300, 1.4);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / kRate;
    // Three quick slaps and a short tail, like hands not quite together.
    double env = Pluck(t, 0.0005, 0.18);
    // The later slaps pass negative times until their onset, so this needs Pluck to be silent
    // before zero.
    for (double at : {0.0, 0.011, 0.022}) env += 0.8 * Pluck(t - at, 0.0005, 0.012);
    s[i] = band(noise()) * env * 0.9;
  }
  return s;
}

Signal Bass(double note, double seconds, double bright) {
  // The extra 0.08 seconds holds the release, which has fallen to about 0.008 by the end, so the
  // cut makes no click.
  Signal s(Samples(seconds + 0.08));
  Phase a, b;
  Biquad filter(Biquad::kLowPass, 400, 1.6);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / kRate;
    // Retuning every 16 samples saves work and still follows the sweep. It happens at sample 0
    // too, so the constructor's cutoff is never heard. At bright 1 the cutoff falls from 2480 Hz
    // towards 180 Hz.
    if (i % 16 == 0) filter.Tune(180 + (500 + 1800 * bright) * std::exp(-t * 12), 1.6);
    // The second oscillator lies an octave lower and 0.2 percent sharp, so the two drift slowly
    // against each other.
    const double sa = a.Advance(NoteHz(note)), sb = b.Advance(NoteHz(note - 12) * 1.002);
    const double release = t < seconds ? 1 : std::exp(-(t - seconds) * 60);
    s[i] = filter(0.6 * Saw(a.value, sa) + 0.5 * Square(b.value, sb)) * Pluck(t, 0.003, 1.2) * release;
  }
  return s;
}

// `side` indexes the detune table and must be 0 or 1. An empty chord gives silence of the full
// length.
Signal Pad(const std::vector<double>& notes, double seconds, double cutoff, int side) {
  constexpr double kAttack = 0.35, kRelease = 0.6;
  Signal s(Samples(seconds + kRelease));
  // Each side detunes and starts its saws its own way, so that the two sides do not sum to one.
  const double detunes[2][2] = {{-0.08, 0.07}, {-0.05, 0.1}};
  for (double note : notes) {
    for (double detune : detunes[side]) {
      Phase phase;
      // Adding 1 for a negative detune keeps the start from falling below zero, and the next line
      // drops the whole part: note 60 on side 0 with -0.08 gives 22.12, then 1.12, then 0.12.
      phase.value = std::fmod(note * (side ? 0.61 : 0.37) + detune, 1.0) + (detune < 0 ? 1 : 0);
      phase.value -= static_cast<long>(phase.value);
      Biquad filter(Biquad::kLowPass, cutoff, 0.7);
      for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = i / kRate;
        const double env = std::min(1.0, t / kAttack) * (t < seconds ? 1 : std::exp(-(t - seconds) * 7));
        const double step = phase.Advance(NoteHz(note + detune));
        // Dividing by the number of notes keeps big chords from growing louder than small ones.
        s[i] += filter(Saw(phase.value, step)) * env * (0.22 / notes.size());
      }
    }
  }
  return s;
}

Signal Lead(double note, double seconds, double pulse) {
  Signal s(Samples(seconds + 0.15));
  Phase phase;
  Biquad filter(Biquad::kLowPass, 4500, 0.9);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / kRate;
    // Measured in semitones, so the vibrato is equally wide at every pitch; notes shorter than
    // 0.15 seconds end before it sets in.
    const double vibrato = 0.18 * SmoothStep(0.15, 0.4, t) * std::sin(2 * kPi * 5.5 * t);
    const double step = phase.Advance(NoteHz(note + vibrato));
    double shifted = phase.value + pulse;
    // Wraps the second phase back below 1. Truncation goes towards zero, so `pulse` must not be
    // negative.
    shifted -= static_cast<long>(shifted);
    // A pulse of the given width: the difference of two saws. The filter opens on the attack.
    if (i % 16 == 0) filter.Tune(2600 + 3400 * std::exp(-t * 6), 0.9);
    // The two ramps cancel and leave two flat levels that average zero. A pulse of 0 makes the
    // saws identical and the note silent.
    const double v = Saw(phase.value, step) - Saw(shifted, step);
    const double release = t < seconds ? 1 : std::exp(-(t - seconds) * 30);
    s[i] = filter(v) * 0.5 * Pluck(t, 0.008, 2.5) * release;
  }
  return s;
}

Signal Arp(double note, double seconds) {
  Signal s(Samples(seconds + 0.1));
  Phase a, b;
  Biquad filter(Biquad::kLowPass, 6000, 1.2);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / kRate;
    if (i % 16 == 0) filter.Tune(1400 + 5000 * std::exp(-t * 18), 1.2);
    // The 0.06 semitone between the oscillators makes them beat gently, about 1.5 times a second
    // at 440 Hz.
    const double sa = a.Advance(NoteHz(note)), sb = b.Advance(NoteHz(note + 0.06));
    const double release = t < seconds ? 1 : std::exp(-(t - seconds) * 50);
    s[i] = filter(0.5 * Saw(a.value, sa) + 0.4 * Square(b.value, sb)) * Pluck(t, 0.002, 0.5) * release;
  }
  return s;
}

Signal Chime(double note, double seconds) {
  Signal s(Samples(seconds));
  const double hz = NoteHz(note);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / kRate;
    const double env = Pluck(t, 0.003, seconds);
    // The modulation fades with the envelope, so the tone begins bright and ends nearly pure. The
    // ratio 3.01 is not whole, which puts the overtones slightly out of tune, as in a bell.
    const double mod = 1.3 * env * std::sin(2 * kPi * hz * 3.01 * t);
    // The octave is multiplied by the envelope twice and so dies away sooner than the main tone.
    // The pitch is constant, so plain time serves in place of a Phase.
    s[i] = env * (std::sin(2 * kPi * hz * t + mod) + 0.25 * std::sin(2 * kPi * hz * 2 * t) * env);
  }
  return s;
}
