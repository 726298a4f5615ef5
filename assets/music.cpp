#include "assets/music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "assets/instruments.h"
#include "assets/shapes.h"

namespace {

constexpr int kBars = 16;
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

void Pads(LoopMix& mix, const std::vector<Chord>& chords, double cutoff, std::span<const double> levels, double send,
          double width) {
  const double bar = kStepsPerBar * mix.StepSeconds();
  for (int b = 0; b < kBars; ++b) {
    for (int side = 0; side < 2; ++side) {
      mix.Add(Pad(chords[b].voicing, bar, cutoff, side), b * kStepsPerBar, levels[b] * 0.7, side ? width : -width, send);
    }
  }
}

// No beat at all: the bars a loop opens with, so that the drums of the loop fading out never
// play against drums of this one started at some other point of the bar.
constexpr const char* kRest = "................";

// The three loops share one tempo and the notes of C major (A minor, C major, D dorian), so a
// cross-fade from one to the next sounds like one piece changing its mind, never two keys at
// once. Each runs sixteen bars with an arc: four bars of pads, bass and melody without a beat
// (longer than a cross-fade, so that two beats never meet), the beat coming in, a breakdown, and
// a return that builds to the end. The pads are louder where the drums are out, so the level
// holds. Each bar has a chord, a bass line, drums and a melody of its own.

// A steady night drive in A minor: four-to-the-floor drums with fills, an octave bass, a warm pad,
// a singing lead with echo and a bright arpeggio once the beat is in.
Stereo NightDrive() {
  LoopMix mix;
  const Chord am{45, 3, {57, 60, 64}}, f{41, 4, {57, 60, 65}}, c{48, 4, {55, 60, 64}}, g{43, 4, {55, 59, 62}},
      dm{38, 3, {57, 62, 65}}, em{40, 3, {55, 59, 64}}, f7{41, 4, {57, 60, 64}}, g7{43, 4, {55, 59, 62, 65}};
  const std::vector<Chord> chords{am, f, c, g, dm, em, f7, g7, am, f, c, g, dm, em, f7, g7};
  constexpr double kPadLevels[kBars] = {1.5, 1.5, 1.5, 1.6, 0.8, 0.8, 0.8, 0.8, 1.3, 1.3, 0.9, 0.9, 0.8, 0.8, 0.8, 0.8};
  Pads(mix, chords, 1800, kPadLevels, 0.6, 0.8);
  BassLine(mix, chords,
           {"1-------5-------", "1-------3---5---", "1-------5-------", "1-------5---8-5-",
            "1.8.1.8.1.8.1.8.", "1.8.1.8.3.8.5.8.", "1.8.1.8.1.8.1.5.", "1.8.1.8.1.5.3.5.",
            "1-------5-------", "1-------8---5---", "1.8.1.8.1.8.1.8.", "1.8.1.8.1-.51.3.",
            "1.8.1.8.1.8.1.8.", "1.8.1.8.3.8.5.8.", "18.818.818.81.5.", "1.8.1.8.1.5.3..."},
           0.26, 0.5);
  Arpeggio(mix, chords,
           {kRest, kRest, kRest, kRest, "0120120120120121", "0121012101210123", "2102102102102101", "0123012301230123",
            kRest, kRest, "0.1.2.0.1.2.0.1.", "0120120120120121", "2102102102102101", "0123012301230123",
            "0120120120120121", "3210321032103210"},
           0.2, 0.3);
  const Note melody[] = {
      {0, 76, 4},   {4, 74, 2},   {6, 72, 2},   {8, 69, 6},   {14, 72, 2},                              // Am
      {16, 72, 3},  {19, 74, 1},  {20, 77, 4},  {24, 76, 2},  {26, 74, 2},  {28, 72, 4},              // F
      {32, 76, 6},  {38, 79, 2},  {40, 81, 4},  {44, 79, 2},  {46, 76, 2},                            // C
      {48, 74, 8},  {56, 71, 2},  {58, 72, 2},  {60, 74, 4},                                          // G
      {64, 81, 4},  {68, 79, 2},  {70, 77, 2},  {72, 76, 4},  {76, 77, 2},  {78, 76, 2},              // Dm
      {80, 72, 6},  {86, 74, 2},  {88, 76, 4},  {92, 69, 4},                                          // Em
      {96, 72, 2},  {98, 76, 2},  {100, 81, 4}, {104, 79, 2}, {106, 77, 2}, {108, 76, 4},             // F
      {112, 74, 6}, {118, 71, 2}, {120, 74, 2}, {122, 76, 2}, {124, 74, 4},                           // G
      {128, 81, 6}, {134, 79, 2}, {136, 76, 4}, {140, 72, 4},                                         // Am
      {144, 77, 6}, {150, 76, 2}, {152, 72, 4}, {156, 69, 4},                                         // F
      {160, 79, 4}, {164, 76, 4}, {168, 72, 4}, {172, 74, 4},                                         // C
      {176, 71, 8}, {184, 74, 4}, {188, 79, 4},                                                       // G
      {192, 81, 3}, {195, 77, 1}, {196, 74, 4}, {200, 77, 2}, {202, 79, 2}, {204, 81, 4},             // Dm
      {208, 83, 6}, {214, 79, 2}, {216, 76, 8},                                                       // Em
      {224, 77, 4}, {228, 81, 4}, {232, 84, 4}, {236, 81, 4},                                         // F
      {240, 79, 8}, {248, 74, 4},                                                                     // G
  };
  Melody(mix, melody, 0.3, 0.9, 0.42, 0.6, 0.3, 3);
  Pattern({kRest, kRest, kRest, kRest, "x...x...x...x...", "x...x...x..xx...", "x...x...x...x...", "x...x...x.x.x.xx",
           kRest, kRest, "x.......x.......", "x...x...x...x.x.", "x...x...x...x...", "x...x...x..xx...",
           "x...x...x...x...", "x...x...x.x.x..."},
          [&](int s, char c) { mix.Add(Kick(1), s, 0.5 * Velocity(c), 0); });
  Pattern({kRest, kRest, kRest, kRest, "....x.......x...", "....x..g....x...", "....x.....g.x...", "....x...g.xgxgXX",
           kRest, kRest, "....x.......x...", "....x...x.x.xxXX", "....x.......x...", "....x..g....x...",
           "....x.....g.x...", "....x...g.xgX..."},
          [&](int s, char c) { mix.Add(Snare(s), s, 0.45 * Velocity(c), 0.05, 0.3); });
  Pattern({kRest, kRest, kRest, kRest, "x.x.x.x.x.x.x.o.", "x.xxx.x.x.xxx.o.", "x.x.o.x.x.x.x.o.", "x.x.x.x.xxxxxxxx",
           "x...x...x...x...", "x...x...x...x.o.", "x.x.x.x.x.x.x.o.", "x.xxx.x.x.xxo.o.", "x.x.x.x.x.x.x.o.",
           "x.xxx.x.x.xxx.o.", "x.x.o.x.x.x.x.o.", "x.x.x.x.xxxx...."},
          [&](int s, char c) { mix.Add(HiHat(c == 'o', s), s, (s % 2 ? 0.3 : 0.42), 0.3); });
  Pattern({kRest, kRest, kRest, kRest, "..x...x...x...x.", "..x...x...x...xx", "..x...x...x...x.", "..x...x...x.....",
           kRest, kRest, "..x...x...x...x.", "..x...x...x...xx", "..x...x...x...x.", "..x...x...x...xx",
           "..x...x...x...x.", "..x...x...x....."},
          [&](int s, char) { mix.Add(Shaker(s), s, 0.35, -0.35); });
  return mix.Finish(1.6);
}

// A floating calm in C major at half time: wide pads, chimes rippling through the chords, a soft
// lead in long notes, shakers for air and a heartbeat of a kick.
Stereo Calm() {
  LoopMix mix;
  const Chord cmaj7{36, 4, {55, 59, 60, 64}}, em7{40, 3, {55, 59, 62, 64}}, am7{45, 3, {55, 60, 64, 67}},
      fmaj7{41, 4, {53, 57, 60, 64}}, dm7{38, 3, {53, 57, 60, 62}}, g6{43, 4, {55, 59, 62, 64}},
      am{45, 3, {52, 55, 60, 64}}, fg{43, 4, {53, 57, 60, 64}}, gsus{43, 4, {50, 55, 60, 62}};
  const std::vector<Chord> chords{cmaj7, em7, am7, fmaj7, dm7, g6, am, fg, cmaj7, em7, am7, fmaj7, dm7, g6, am, gsus};
  constexpr double kPadLevels[kBars] = {1.6, 1.6, 1.6, 1.6, 1.0, 1.0, 1.0, 1.0, 1.4, 1.4, 1.2, 1.2, 1.0, 1.0, 1.0, 1.0};
  Pads(mix, chords, 1400, kPadLevels, 0.7, 0.45);
  BassLine(mix, chords,
           {"1---------------", "1-------5-------", "1-------5-------", "1-------5---3---",
            "1-------5---8-5-", "1-------3---5---", "1-----5-8-------", "1-------5---3-5-",
            "1-------5---8---", "1-------3---5---", "1-------5-------", "1-------5---3---",
            "1-----8-5---8-5-", "1-------3---5-8-", "1-----5-8---5---", "1-------5---3---"},
           0.3, 0.2);
  const BarPatterns ripples{kRest,
                            kRest,
                            "0...1...2...3...",
                            "0...2...1...3...",
                            "1.2.3.2.1.0.1.2.",
                            "0.1.3.2.0.1.3.2.",
                            "3.1.2.0.3.1.2.0.",
                            "0.1.2.3.3.2.1.0.",
                            "0.1.2.3.2.1.2.3.",
                            "0.2.1.3.2.0.3.1.",
                            "3.2.1.0.1.2.3.2.",
                            "0.1.2.3.0.1.2.3.",
                            "1.2.3.2.1.0.1.2.",
                            "0.1.3.2.0.1.3.2.",
                            "3.1.2.0.3.1.2.0.",
                            "3.2.1.0.0.1.2.3."};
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
      {96, 81, 8},  {104, 79, 4}, {108, 76, 4},                              // Am
      {112, 77, 6}, {118, 76, 2}, {120, 74, 8},                              // F/G
      {128, 79, 8}, {136, 76, 4}, {140, 74, 4},                              // Cmaj7
      {144, 71, 8}, {152, 67, 8},                                            // Em7
      {160, 72, 6}, {166, 71, 2}, {168, 69, 8},                              // Am7
      {176, 72, 4}, {180, 76, 4}, {184, 77, 8},                              // Fmaj7
      {192, 81, 6}, {198, 79, 2}, {200, 77, 4}, {204, 74, 4},                // Dm7
      {208, 79, 8}, {216, 83, 4}, {220, 81, 4},                              // G6
      {224, 84, 8}, {232, 83, 4}, {236, 79, 4},                              // Am
      {240, 77, 6}, {246, 76, 2}, {248, 74, 4},                              // F/G
  };
  Melody(mix, melody, 0.5, 0.95, 0.3, 0.5, 0.5, 6);
  Pattern({kRest, kRest, kRest, kRest, "x.........x.....", "x......x..x.....", "x.........x.....", "x.....x...x.x...",
           kRest, kRest, "x.........x.....", "x.........x...x.", "x.........x.....", "x......x..x.....",
           "x.........x.....", "x.....x...x....."},
          [&](int s, char c) { mix.Add(Kick(0.6), s, 0.5 * Velocity(c), 0, 0.15); });
  Pattern({kRest, kRest, kRest, kRest, "........x.......", "........x......g", "........x.......", "........x...g.x.",
           kRest, kRest, "........x.......", "........x.....g.", "........x.......", "........x......g",
           "........x.......", "........x...g..."},
          [&](int s, char c) { mix.Add(Snare(s), s, 0.35 * Velocity(c), 0, 0.5); });
  Pattern({kRest, kRest, kRest, kRest, "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.o...", "x.x.x.x.x.x.x.x.", "x.x.x.x.o...o...",
           "x...x...x...x...", "x...x...x...o...", "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.o...", "x.x.x.x.x.x.x.x.",
           "x.x.x.x.x.x.o...", "x.x.x.x.x.x.x.x.", "x.x.x.x.o...o..."},
          [&](int s, char c) { mix.Add(HiHat(c == 'o', s), s, 0.33, 0.35, 0.2); });
  Pattern({kRest, kRest, kRest, kRest, "xgxgxgxgxgxgxgxg", "xgxgxgxgxgxgxgxg", "xgxgxgxgxgxgxgxg", "xgxgxgxgxgxgxggg",
           "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x.", "xgxgxgxgxgxgxgxg", "xgxgxgxgxgxgxggg", "xgxgxgxgxgxgxgxg",
           "xgxgxgxgxgxgxgxg", "xgxgxgxgxgxgxgxg", "xgxgxgxg........"},
          [&](int s, char c) { mix.Add(Shaker(s), s, 0.3 * Velocity(c), -0.35, 0.2); });
  return mix.Finish(2.4);
}

// A driving pulse in D dorian: a running sixteenth bass, claps, hats on the off-beats, lead stabs
// that answer each other, and a counter-melody over the return.
Stereo Pulse() {
  LoopMix mix;
  const double step = mix.StepSeconds();
  const Chord dm7{38, 3, {57, 60, 62, 65}}, g{43, 4, {55, 59, 62}}, am{45, 3, {55, 60, 64}}, c6{48, 4, {55, 60, 64, 67}},
      dm{50, 3, {53, 57, 60, 62}}, f{41, 4, {53, 57, 60, 65}}, em{40, 3, {55, 59, 62, 64}}, g7{43, 4, {55, 59, 62, 67}};
  // The breakdown and the return voice the chords higher and wider.
  const Chord dm9{38, 3, {57, 62, 64, 65}}, g6{43, 4, {55, 62, 64, 67}}, dmHigh{50, 3, {57, 60, 62, 69}},
      fHigh{41, 4, {57, 60, 65, 69}}, em7{40, 3, {55, 59, 64, 67}}, g9{43, 4, {53, 59, 62, 69}};
  const std::vector<Chord> chords{dm7, g, am, c6, dm, f, em, g7, dm9, g6, am, c6, dmHigh, fHigh, em7, g9};
  constexpr double kPadLevels[kBars] = {1.6, 1.6, 1.6, 1.6, 0.8, 0.8, 0.8, 0.8, 1.4, 1.4, 0.9, 0.9, 0.8, 0.8, 0.8, 0.8};
  Pads(mix, chords, 2200, kPadLevels, 0.5, 0.8);
  BassLine(mix, chords,
           {"1-------5-------", "1-------5---8---", "1-------5-------", "1-------5---7---",
            "1.5.8.5.1.5.8.57", "1881188118811885", "1818518818517818", "1881188158855318",
            "1-----8-5-----8-", "1---5---8---5---", "1.5.8.5.1.5.8.5.", "1881188157815878",
            "1881188118811885", "1818518818515818", "1881188118811887", "1818518858855..."},
           0.17, 0.45);
  const BarPatterns stabs{kRest,
                          kRest,
                          "X.......x.......",
                          "X.......x...x...",
                          "X..x..x...x.x...",
                          "X..x....x..x..x.",
                          "X..x..x...x.xx..",
                          "X.x.x.x.x.x.xxxx",
                          "X...............",
                          "X.......x.......",
                          "X..x..x...x.x...",
                          "X.x.x.x...x.x.x.",
                          "X..x..x...x.x...",
                          "X..x....x..x..x.",
                          "X..x..x...x.xx..",
                          "X.x.x.x.x.x....."};
  Pattern(stabs, [&](int s, char c) {
    const std::vector<double>& v = chords[s / kStepsPerBar].voicing;
    const double note = v[static_cast<std::size_t>(s + s / kStepsPerBar) % v.size()] + 12;
    mix.AddWithEcho(Lead(note, 1.2 * step, 0.25), s, 0.3 * Velocity(c), s % 2 ? 0.7 : -0.7, 0.3, 3, 2);
  });
  const Note counter[] = {
      {0, 74, 8},    {8, 77, 8},                                               // Dm7
      {16, 79, 8},   {24, 74, 8},                                              // G
      {32, 76, 8},   {40, 72, 8},                                              // Am
      {48, 79, 12},  {60, 76, 4},                                              // C6
      {192, 81, 4},  {196, 79, 2}, {198, 77, 2}, {200, 76, 6}, {206, 74, 2},   // Dm
      {208, 72, 4},  {212, 74, 4}, {216, 77, 8},                               // F
      {224, 79, 4},  {228, 76, 2}, {230, 74, 2}, {232, 71, 8},                 // Em
      {240, 74, 4},  {244, 76, 4}, {248, 79, 4},                               // G7
  };
  Melody(mix, counter, 0.4, 0.9, 0.3, 0.55, 0.35, 3);
  Pattern({kRest, kRest, kRest, kRest, "x...x...x...x...", "x...x...x...x...", "x...x...x..xx...", "x...x...x.x.xxxx",
           kRest, kRest, "x.......x.......", "x...x...x...x.x.", "x...x...x...x...", "x...x...x...x...",
           "x...x...x..xx...", "x...x...x.x.x..."},
          [&](int s, char c) { mix.Add(Kick(1.1), s, 0.38 * Velocity(c), 0); });
  Pattern({kRest, kRest, kRest, kRest, "....x.......x...", "....x.......x..g", "....x.......x...", "....x...x...xxxx",
           kRest, kRest, "....x.......x...", "....x.......x.xx", "....x.......x...", "....x.......x..g",
           "....x.......x...", "....x...x...x..."},
          [&](int s, char c) { mix.Add(Clap(s), s, 0.45 * Velocity(c), 0, 0.3); });
  // The hats run lighter than in the other loops: there are more of them, and open ones, so at
  // the same level this loop would be the brightest by far.
  Pattern({kRest, kRest, kRest, kRest, "x.ox.x.ox.ox.x.o", "x.ox.x.ox.oxx.o.", "x.ox.x.ox.ox.x.o", "xxoxxxoxxxoxxxxx",
           "..o...o...o...o.", "..o...o...o...o.", "x.ox.x.ox.ox.x.o", "x.ox.x.ox.oxxxxx", "x.ox.x.ox.ox.x.o",
           "x.ox.x.ox.oxx.o.", "x.ox.x.ox.ox.x.o", "xxoxxxoxxxox...."},
          [&](int s, char c) { mix.Add(HiHat(c == 'o', s), s, c == 'o' ? 0.2 : 0.18, (s % 4 < 2) ? 0.6 : -0.6); });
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
