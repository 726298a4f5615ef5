#include "assets/music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "assets/instruments.h"
#include "assets/shapes.h"

namespace {

constexpr int kBars = 8;
constexpr int kStepsPerBar = 16;

// A loop being assembled: notes are placed on a grid of sixteenth steps; what they play goes to
// the dry mix or through the reverb, and everything wraps round the loop's end.
class LoopMix {
 public:
  LoopMix()
      : stepSamples_(kRate * 60 / kLoopTempo / 4),
        length_(static_cast<std::size_t>(std::lround(kBars * kStepsPerBar * stepSamples_))) {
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

  // The note in the middle and its echoes bouncing from side to side, the first to `side`.
  void AddWithEcho(const Signal& s, double step, double gain, double side, double send, double delaySteps, int repeats) {
    Add(s, step, gain, 0, send);
    for (int k = 1; k <= repeats; ++k) Add(s, step + k * delaySteps, gain * std::pow(0.42, k), k % 2 ? side : -side, send);
  }

  Stereo Finish(double reverbSeconds) {
    const Signal wetL = Reverb(send_.left, reverbSeconds, 1, true, 1);
    const Signal wetR = Reverb(send_.right, reverbSeconds, 1, true, 2);
    Stereo out = dry_;
    for (std::size_t i = 0; i < length_; ++i) {
      out.left[i] += wetL[i];
      out.right[i] += wetR[i];
    }
    // Both sides as loud as each other, whatever the panning of the parts added up to.
    auto power = [](const Signal& s) {
      double sum = 0;
      for (double v : s) sum += v * v;
      return sum;
    };
    const double pl = power(out.left), pr = power(out.right);
    Scale(out.left, std::sqrt(std::sqrt(pr / pl)));
    Scale(out.right, std::sqrt(std::sqrt(pl / pr)));
    // A gentle knee over the loudest hits, then the peak to just under full scale: the music uses
    // the whole 8-bit range without hard clipping; being the same at every sample, it keeps the
    // loop seamless.
    constexpr double kKnee = 1.2;
    const double peak = std::max(Peak(out.left), Peak(out.right));
    for (Signal* s : {&out.left, &out.right}) {
      for (double& v : *s) v = kLoopPeak * std::tanh(kKnee * v / peak) / std::tanh(kKnee);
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

// One bar's harmony: the bass root, the root's third (3 minor, 4 major) and the pad's voicing.
struct Chord {
  double root;
  int third;
  std::vector<double> voicing;
};

using BarPatterns = std::array<const char*, kBars>;

// One pattern of 16 characters for each bar; `.` rests, any other character is a hit of that
// kind.
template <typename Hit>
void Pattern(const BarPatterns& bars, Hit&& hit) {
  for (int bar = 0; bar < kBars; ++bar) {
    for (int i = 0; i < kStepsPerBar; ++i) {
      if (bars[bar][i] != '.') hit(bar * kStepsPerBar + i, bars[bar][i]);
    }
  }
}

// Drum velocities: `X` accented, `x` (or `c`, `o`) normal, `g` a ghost note.
double Velocity(char c) { return c == 'X' ? 1.2 : c == 'g' ? 0.4 : 1.0; }

// A bass line from one pattern per bar over the chords: `1` the root, `3` its third, `5` its
// fifth, `7` its minor seventh, `8` the octave; `-` holds the note before, `.` rests.
void BassLine(LoopMix& mix, const std::vector<Chord>& chords, const BarPatterns& bars, double gain, double bright) {
  const double step = mix.StepSeconds();
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = chords[bar];
    for (int i = 0; i < kStepsPerBar; ++i) {
      const char c = bars[bar][i];
      if (c == '.' || c == '-') continue;
      int length = 1;
      while (i + length < kStepsPerBar && bars[bar][i + length] == '-') ++length;
      const int interval = c == '3' ? chord.third : c == '5' ? 7 : c == '7' ? 10 : c == '8' ? 12 : 0;
      mix.Add(Bass(chord.root + interval, (length - 0.2) * step, i == 0 ? 1 : bright), bar * kStepsPerBar + i, gain, 0);
    }
  }
}

// Sixteenth arpeggios over each bar's voicing, an octave up, alternating sides: `order` gives
// for each step which voice plays (`0`..`3`) or `.` for none.
void Arpeggio(LoopMix& mix, const std::vector<Chord>& chords, const BarPatterns& order, double gain, double send) {
  const double step = mix.StepSeconds();
  Pattern(order, [&](int s, char c) {
    const std::vector<double>& v = chords[s / kStepsPerBar].voicing;
    const double note = v[static_cast<std::size_t>(c - '0') % v.size()] + 12;
    mix.Add(Arp(note, 0.9 * step), s, gain, s % 2 ? 0.45 : -0.45, send);
  });
}

// The chords held through each bar, one version of the pad on each side, `width` 0..1 apart.
// A line on the lead, each note with its echoes, which start to the left and the right in turn so
// that neither side carries more of them.
void Melody(LoopMix& mix, std::span<const Note> notes, double pulse, double legato, double gain, double side, double send,
            double delaySteps) {
  const double step = mix.StepSeconds();
  int n = 0;
  for (const Note& note : notes) {
    mix.AddWithEcho(Lead(note.note, note.length * step * legato, pulse), note.step, gain, n++ % 2 ? side : -side, send,
                    delaySteps, 2);
  }
}

void Pads(LoopMix& mix, const std::vector<Chord>& chords, double cutoff, double gain, double send, double width) {
  const double bar = kStepsPerBar * mix.StepSeconds();
  for (int b = 0; b < kBars; ++b) {
    for (int side = 0; side < 2; ++side) {
      mix.Add(Pad(chords[b].voicing, bar, cutoff, side), b * kStepsPerBar, gain * 0.7, side ? width : -width, send);
    }
  }
}

// The three loops share one tempo and the notes of C major (A minor, C major, D dorian), so a
// cross-fade from one to the next sounds like one piece changing its mind, never two keys at
// once. Each of the eight bars has a chord, a bass line, drums and a melody of its own.

// A steady night drive in A minor: four-to-the-floor drums with fills, an octave bass, a warm pad,
// a singing lead with echo and, from the third bar, a bright arpeggio.
Stereo NightDrive() {
  LoopMix mix;
  const std::vector<Chord> chords{
      {45, 3, {57, 60, 64}},     {41, 4, {57, 60, 65}}, {48, 4, {55, 60, 64}},     {43, 4, {55, 59, 62}},
      {38, 3, {57, 62, 65}},     {40, 3, {55, 59, 64}}, {41, 4, {57, 60, 64}}, {43, 4, {55, 59, 62, 65}},
  };
  Pads(mix, chords, 1800, 0.8, 0.6, 0.8);
  BassLine(mix, chords,
           {"1.8.1.8.1.8.1.8.", "1.8.1.8.1.8.1.5.", "1.8.1.8.1.8.5.8.", "1.8.1.8.1-.51.3.",
            "1.8.1.8.1.8.1.8.", "1.8.1.8.3.8.5.8.", "1.8.1.8.1.8.1.5.", "1.8.1.8.1.5.3.5."},
           0.26, 0.5);
  Arpeggio(mix, chords,
           {"................", "................", "0120120120120121", "0121012101210123",
            "2102102102102101", "0123012301230123", "0120120120120121", "3210321032103210"},
           0.2, 0.3);
  const Note melody[] = {
      {0, 76, 4},   {4, 74, 2},   {6, 72, 2},   {8, 69, 6},   {14, 72, 2},                              // Am
      {16, 72, 3},  {19, 74, 1},  {20, 77, 4},  {24, 76, 2},  {26, 74, 2},  {28, 72, 4},              // F
      {32, 76, 6},  {38, 79, 2},  {40, 81, 4},  {44, 79, 2},  {46, 76, 2},                            // C
      {48, 74, 8},  {56, 71, 2},  {58, 72, 2},  {60, 74, 4},                                          // G
      {64, 81, 4},  {68, 79, 2},  {70, 77, 2},  {72, 76, 4},  {76, 77, 2},  {78, 76, 2},              // Dm
      {80, 72, 6},  {86, 74, 2},  {88, 76, 4},  {92, 69, 4},                                          // Am
      {96, 72, 2},  {98, 76, 2},  {100, 81, 4}, {104, 79, 2}, {106, 77, 2}, {108, 76, 4},             // F
      {112, 74, 6}, {118, 71, 2}, {120, 74, 2}, {122, 76, 2}, {124, 74, 4},                           // G
  };
  Melody(mix, melody, 0.3, 0.9, 0.42, 0.6, 0.3, 3);
  Pattern({"x...x...x...x...", "x...x...x...x...", "x...x...x...x...", "x...x...x...x.x.",
           "x...x...x...x...", "x...x...x..xx...", "x...x...x...x...", "x...x...x.x.x.xx"},
          [&](int s, char c) { mix.Add(Kick(1), s, 0.5 * Velocity(c), 0); });
  Pattern({"....x.......x...", "....x.....g.x...", "....x.......x...", "....x.......x.gg",
           "....x.......x...", "....x..g....x...", "....x.....g.x...", "....x...g.xgxgXX"},
          [&](int s, char c) { mix.Add(Snare(s), s, 0.45 * Velocity(c), 0.05, 0.3); });
  Pattern({"x.x.x.x.x.x.x.o.", "x.xxx.x.x.xxx.o.", "x.x.x.x.x.x.x.o.", "x.xxx.x.x.xxo.o.",
           "x.x.x.x.x.x.x.o.", "x.xxx.x.x.xxx.o.", "x.x.o.x.x.x.x.o.", "x.x.x.x.xxxxxxxx"},
          [&](int s, char c) { mix.Add(HiHat(c == 'o', s), s, (s % 2 ? 0.3 : 0.42), 0.3); });
  Pattern({"..x...x...x...x.", "..x...x...x...x.", "..x...x...x...xx", "..x...x...x...x.",
           "..x...x...x...x.", "..x...x...x...xx", "..x...x...x...x.", "..x...x...x....."},
          [&](int s, char) { mix.Add(Shaker(s), s, 0.35, -0.35); });
  return mix.Finish(1.6);
}

// A floating calm in C major at half time: wide pads, chimes rippling through the chords, a soft
// lead in long notes, shakers for air and a heartbeat of a kick.
Stereo Calm() {
  LoopMix mix;
  const std::vector<Chord> chords{
      {36, 4, {55, 59, 60, 64}}, {40, 3, {55, 59, 62, 64}}, {45, 3, {55, 60, 64, 67}}, {41, 4, {53, 57, 60, 64}},
      {38, 3, {53, 57, 60, 62}}, {43, 4, {55, 59, 62, 64}}, {45, 3, {52, 55, 60, 64}}, {43, 4, {53, 57, 60, 64}},
  };
  Pads(mix, chords, 1400, 1.0, 0.7, 0.45);
  BassLine(mix, chords,
           {"1-------5---8---", "1-------3---5---", "1-------5-------", "1-------5---3---",
            "1-------5---8-5-", "1-------3---5---", "1-----5-8-------", "1-------5---3-5-"},
           0.3, 0.2);
  const BarPatterns ripples{"0.1.2.3.2.1.2.3.", "0.2.1.3.2.0.3.1.", "3.2.1.0.1.2.3.2.", "0.1.2.3.0.1.2.3.",
                            "1.2.3.2.1.0.1.2.", "0.1.3.2.0.1.3.2.", "3.1.2.0.3.1.2.0.", "0.1.2.3.3.2.1.0."};
  Pattern(ripples, [&](int s, char c) {
    const std::vector<double>& v = chords[s / kStepsPerBar].voicing;
    mix.AddWithEcho(Chime(v[static_cast<std::size_t>(c - '0')] + 12, 1.2), s, 0.18, (s / 2) % 2 ? 0.4 : -0.4, 0.5, 3, 2);
  });
  const Note melody[] = {
      {0, 76, 6},   {6, 74, 2},   {8, 72, 8},                                // Cmaj7
      {16, 71, 4},  {20, 74, 4},  {24, 79, 8},                               // Em7
      {32, 76, 6},  {38, 77, 2},  {40, 76, 4},  {44, 72, 4},                 // Am7
      {48, 69, 8},  {56, 72, 4},  {60, 74, 4},                               // Fmaj7
      {64, 77, 6},  {70, 76, 2},  {72, 74, 8},                               // Dm7
      {80, 71, 4},  {84, 74, 4},  {88, 76, 4},  {92, 79, 4},                 // G6
      {96, 81, 8},  {104, 79, 4}, {108, 76, 4},                              // Am7
      {112, 77, 6}, {118, 76, 2}, {120, 74, 8},                              // F/G
  };
  Melody(mix, melody, 0.5, 0.95, 0.3, 0.5, 0.5, 6);
  Pattern({"x.........x.....", "x.........x.....", "x.........x.....", "x.........x...x.",
           "x.........x.....", "x......x..x.....", "x.........x.....", "x.....x...x.x..."},
          [&](int s, char c) { mix.Add(Kick(0.6), s, 0.5 * Velocity(c), 0, 0.15); });
  Pattern({"........x.......", "........x......g", "........x.......", "........x.....g.",
           "........x.......", "........x......g", "........x.......", "........x...g.x."},
          [&](int s, char c) { mix.Add(Snare(s), s, 0.35 * Velocity(c), 0, 0.5); });
  Pattern({"x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.o...", "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.o...",
           "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.o...", "x.x.x.x.x.x.x.x.", "x.x.x.x.o...o..."},
          [&](int s, char c) { mix.Add(HiHat(c == 'o', s), s, 0.33, 0.35, 0.2); });
  Pattern({"xgxgxgxgxgxgxgxg", "xgxgxgxgxgxgxgxg", "xgxgxgxgxgxgxgxg", "xgxgxgxgxgxgxggg",
           "xgxgxgxgxgxgxgxg", "xgxgxgxgxgxgxgxg", "xgxgxgxgxgxgxgxg", "xgxgxgxg........"},
          [&](int s, char c) { mix.Add(Shaker(s), s, 0.3 * Velocity(c), -0.35, 0.2); });
  return mix.Finish(2.4);
}

// A driving pulse in D dorian: a running sixteenth bass, claps, open hats on the off-beats, lead
// stabs that answer each other, and a counter-melody over the second half.
Stereo Pulse() {
  LoopMix mix;
  const double step = mix.StepSeconds();
  const std::vector<Chord> chords{
      {38, 3, {57, 60, 62, 65}}, {43, 4, {55, 59, 62}},     {45, 3, {55, 60, 64}},     {48, 4, {55, 60, 64, 67}},
      {50, 3, {53, 57, 60, 62}}, {41, 4, {53, 57, 60, 65}}, {40, 3, {55, 59, 62, 64}}, {43, 4, {55, 59, 62, 67}},
  };
  Pads(mix, chords, 2200, 0.8, 0.5, 0.8);
  BassLine(mix, chords,
           {"1818518818515818", "1881188118811885", "1818518818515818", "1881188157815878",
            "1.5.8.5.1.5.8.57", "1881188118811885", "1818518818517818", "1881188158855318"},
           0.17, 0.45);
  const BarPatterns stabs{"X..x..x...x.x...", "X..x....x..x..x.", "X..x..x...x.x...", "X.x.x.x...x.x.x.",
                          "X..x..x...x.x...", "X..x....x..x..x.", "X..x..x...x.xx..", "X.x.x.x.x.x.xxxx"};
  Pattern(stabs, [&](int s, char c) {
    const std::vector<double>& v = chords[s / kStepsPerBar].voicing;
    const double note = v[static_cast<std::size_t>(s + s / kStepsPerBar) % v.size()] + 12;
    mix.AddWithEcho(Lead(note, 1.2 * step, 0.25), s, 0.3 * Velocity(c), s % 2 ? 0.7 : -0.7, 0.3, 3, 2);
  });
  const Note counter[] = {
      {64, 81, 4}, {68, 79, 2}, {70, 77, 2}, {72, 76, 6}, {78, 74, 2},       // Dm7
      {80, 72, 4}, {84, 74, 4}, {88, 77, 8},                                  // F
      {96, 79, 4}, {100, 76, 2}, {102, 74, 2}, {104, 71, 8},                  // Em7
      {112, 74, 4}, {116, 76, 4}, {120, 79, 4}, {124, 81, 4},                 // G
  };
  Melody(mix, counter, 0.4, 0.9, 0.3, 0.55, 0.35, 3);
  Pattern({"x...x...x...x...", "x...x...x...x...", "x...x...x..xx...", "x...x...x...x.x.",
           "x...x...x...x...", "x...x...x...x...", "x...x...x..xx...", "x...x...x.x.xxxx"},
          [&](int s, char c) { mix.Add(Kick(1.1), s, 0.38 * Velocity(c), 0); });
  Pattern({"....x.......x...", "....x.......x..g", "....x.......x...", "....x.......x.xx",
           "....x.......x...", "....x.......x..g", "....x.......x...", "....x...x...xxxx"},
          [&](int s, char c) { mix.Add(Clap(s), s, 0.45 * Velocity(c), 0, 0.3); });
  Pattern({"x.ox.x.ox.ox.x.o", "x.ox.x.ox.oxx.o.", "x.ox.x.ox.ox.x.o", "x.ox.x.ox.oxxxxx",
           "x.ox.x.ox.ox.x.o", "x.ox.x.ox.oxx.o.", "x.ox.x.ox.ox.x.o", "xxoxxxoxxxoxxxxx"},
          [&](int s, char c) { mix.Add(HiHat(c == 'o', s), s, c == 'o' ? 0.45 : 0.36, (s % 4 < 2) ? 0.6 : -0.6); });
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
