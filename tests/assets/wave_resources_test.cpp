// The program's sounds as the sound manager reads them: the canonical 44-byte header over 8-bit
// unsigned PCM at 22050 samples a second, effects in one channel and music in two.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "tests/assets/resource_bytes.h"

namespace {

struct Sound {
  const char* name;
  int channels;
  double minSeconds, maxSeconds;
  double peakDb;  // the peak it is made to, in dB of full scale
};

// The effects leave room for the music and each other, the emblem's short bounce is as loud as
// they are, the title's sounds stand out above them. Each ends where it has died away.
constexpr Sound kEffects[] = {
    {"EXPLO", 1, 1.2, 1.6, -6},   {"FIREWORK", 1, 1.0, 1.8, -6}, {"LOGO", 1, 0.15, 0.35, -6},
    {"TREVOKAN", 1, 0.8, 1.8, -6}, {"FLARNEX", 1, 0.9, 2.4, -3},  {"FLARN2", 1, 0.8, 1.8, -3},
    {"INTRO", 1, 2.9, 4.0, -4},
};
// The music has the whole range to itself.
constexpr Sound kLoops[] = {{"LOOP1", 2, 31.9, 32.1, -1}, {"LOOP2", 2, 31.9, 32.1, -1}, {"LOOP3", 2, 31.9, 32.1, -1}};
constexpr int kBarsPerLoop = 16;
// A new loop fades in while the one before fades out over six seconds: its first bars, at least
// as long, carry no beat.
constexpr int kOpeningBars = 4;

bool Tag(std::span<const BYTE> b, std::size_t at, const char* tag) { return std::equal(tag, tag + 4, b.begin() + at); }

// The samples of a sound after checking every header field; empty on any fault.
std::vector<int> Samples(const Sound& s) {
  SCOPED_TRACE(s.name);
  const std::span<const BYTE> b = ResourceBytes(s.name, "WAVE");
  if (b.size() < 44) {
    ADD_FAILURE() << "missing or shorter than its header";
    return {};
  }
  EXPECT_TRUE(Tag(b, 0, "RIFF") && Tag(b, 8, "WAVE") && Tag(b, 12, "fmt ") && Tag(b, 36, "data"));
  EXPECT_EQ(Read32(b, 4), b.size() - 8);
  EXPECT_EQ(Read32(b, 16), 16u);  // plain PCM format record
  EXPECT_EQ(Read16(b, 20), 1u);   // PCM
  EXPECT_EQ(Read16(b, 22), unsigned(s.channels));
  EXPECT_EQ(Read32(b, 24), 22050u);
  EXPECT_EQ(Read32(b, 28), 22050u * s.channels);
  EXPECT_EQ(Read16(b, 32), unsigned(s.channels));
  EXPECT_EQ(Read16(b, 34), 8u);
  EXPECT_EQ(Read32(b, 40), b.size() - 44);
  EXPECT_EQ((b.size() - 44) % s.channels, 0u);
  const double seconds = double(b.size() - 44) / s.channels / 22050;
  EXPECT_GE(seconds, s.minSeconds);
  EXPECT_LE(seconds, s.maxSeconds);
  std::vector<int> samples;
  for (std::size_t i = 44; i < b.size(); ++i) samples.push_back(int(b[i]) - 128);
  return samples;
}

double PeakDbOf(const std::vector<int>& samples) {
  int peak = 0;
  for (int v : samples) peak = std::max(peak, std::abs(v));
  return 20 * std::log10(peak / 128.0);
}

// One channel of interleaved stereo samples, as doubles.
std::vector<double> Channel(const std::vector<int>& samples, int channel) {
  std::vector<double> out;
  for (std::size_t i = channel; i < samples.size(); i += 2) out.push_back(samples[i]);
  return out;
}

double Correlation(std::span<const double> a, std::span<const double> b) {
  double ma = 0, mb = 0;
  for (std::size_t i = 0; i < a.size(); ++i) ma += a[i], mb += b[i];
  ma /= a.size(), mb /= b.size();
  double ab = 0, aa = 0, bb = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    ab += (a[i] - ma) * (b[i] - mb);
    aa += (a[i] - ma) * (a[i] - ma);
    bb += (b[i] - mb) * (b[i] - mb);
  }
  return ab / std::sqrt(aa * bb);
}

double PowerDb(std::span<const double> s) {
  double sum = 0;
  for (double v : s) sum += v * v;
  return 10 * std::log10(sum / s.size());
}

// A band of a 22050 Hz signal: through a second-order high pass at `low` Hz and a second-order
// low pass at `high` Hz, twice each.
std::vector<double> Band(std::vector<double> s, double low, double high) {
  auto filter = [&s](double hz, bool highPass) {
    const double w = 2 * std::numbers::pi * hz / 22050, alpha = std::sin(w) / std::sqrt(2.0), c = std::cos(w);
    const double b0 = highPass ? (1 + c) / 2 : (1 - c) / 2, b1 = highPass ? -(1 + c) : 1 - c, a0 = 1 + alpha;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (double& v : s) {
      const double y = (b0 * v + b1 * x1 + b0 * x2 - 2 * -c * y1 - (1 - alpha) * y2) / a0;
      x2 = x1, x1 = v, y2 = y1, y1 = y;
      v = y;
    }
  };
  for (int pass = 0; pass < 2; ++pass) {
    filter(low, true);
    filter(high, false);
  }
  return s;
}

double BandDb(std::vector<double> s, double low, double high) { return PowerDb(Band(std::move(s), low, high)); }

std::vector<double> Mono(const std::vector<int>& stereo) {
  std::vector<double> mono;
  for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) mono.push_back(stereo[i] + stereo[i + 1]);
  return mono;
}

// Clipping shows as the wave sitting at the limit for several samples in a row.
int LongestRunAtTheLimits(const std::vector<int>& samples) {
  int run = 0, longest = 0;
  for (int v : samples) {
    run = (v <= -127 || v >= 127) ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

// They also start and end at silence, so that starting one or cutting it off does not click.
TEST(WaveResources, EffectsAreMonoAtTheirPeakLevels) {
  for (const Sound& s : kEffects) {
    const std::vector<int> samples = Samples(s);
    ASSERT_FALSE(samples.empty()) << s.name;
    ASSERT_NEAR(PeakDbOf(samples), s.peakDb, 1.0) << s.name;
    ASSERT_LE(LongestRunAtTheLimits(samples), 1) << s.name << " clips";
    ASSERT_LE(std::abs(samples.front()), 1) << s.name << " starts with a step";
    ASSERT_LE(std::abs(samples.back()), 1) << s.name << " ends with a step";
  }
}

TEST(WaveResources, LoopsUseTheWholeRangeWithoutClipping) {
  for (const Sound& s : kLoops) {
    const std::vector<int> samples = Samples(s);
    ASSERT_FALSE(samples.empty()) << s.name;
    ASSERT_NEAR(PeakDbOf(samples), s.peakDb, 0.6) << s.name;
    ASSERT_LE(LongestRunAtTheLimits(samples), 1) << s.name << " clips";
  }
}

// One tempo for all (so one length for sixteen bars), and no bar a copy of another.
TEST(WaveResources, LoopsShareATempoAndHaveDistinctBars) {
  std::size_t length = 0;
  for (const Sound& s : kLoops) {
    const std::vector<int> samples = Samples(s);
    ASSERT_FALSE(samples.empty()) << s.name;
    if (length == 0) length = samples.size();
    ASSERT_EQ(samples.size(), length) << s.name;
    const std::vector<double> mono = Mono(samples);
    const std::size_t bar = mono.size() / kBarsPerLoop;
    const std::span<const double> all(mono);
    for (int a = 0; a < kBarsPerLoop; ++a) {
      for (int b = a + 1; b < kBarsPerLoop; ++b) {
        ASSERT_LT(Correlation(all.subspan(a * bar, bar), all.subspan(b * bar, bar)), 0.8)
            << s.name << " bars " << a + 1 << " and " << b + 1 << " are nearly the same";
      }
    }
  }
}

// Balanced: both sides as loud, neither nearly mono nor so wide that the centre falls away. Bright:
// the presence band (hats, the lead's edge) no more than 12 dB under the bass; the top band (the
// hats' ring and the noise hits) about as loud in every loop, so none sounds harsher than the rest.
TEST(WaveResources, LoopsAreBalancedAndBright) {
  std::vector<double> tops;
  for (const Sound& s : kLoops) {
    const std::vector<int> samples = Samples(s);
    ASSERT_FALSE(samples.empty()) << s.name;
    const std::vector<double> left = Channel(samples, 0), right = Channel(samples, 1);
    ASSERT_NEAR(PowerDb(left), PowerDb(right), 1.0) << s.name;
    const double width = Correlation(left, right);
    ASSERT_GT(width, 0.6) << s.name << " is too wide";
    ASSERT_LT(width, 0.92) << s.name << " is nearly mono";
    std::vector<double> mono(left.size());
    for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = left[i] + right[i];
    ASSERT_GT(BandDb(mono, 2000, 6000), BandDb(mono, 40, 250) - 12) << s.name << " is dull";
    tops.push_back(BandDb(mono, 8000, 11000) - PowerDb(mono));
  }
  ASSERT_EQ(tops.size(), std::size(kLoops));
  for (std::size_t i = 0; i < tops.size(); ++i) {
    for (std::size_t j = i + 1; j < tops.size(); ++j) {
      ASSERT_NEAR(tops[i], tops[j], 3.0) << kLoops[i].name << " and " << kLoops[j].name << " above 8 kHz";
    }
  }
}

// A beat shows above 7 kHz as hits standing far out of what lies between them (hats, snares,
// claps and shakers all reach up there; the pads, the bass and the melody do not): the loudest
// 10 ms of a bar against its median. The opening bars must have none, and be as loud as the loop,
// so that a cross-fade into them neither stacks two beats nor dips.
TEST(WaveResources, LoopsOpenWithoutABeatAtTheirFullLevel) {
  for (const Sound& s : kLoops) {
    const std::vector<int> samples = Samples(s);
    ASSERT_FALSE(samples.empty()) << s.name;
    const std::vector<double> mono = Mono(samples), top = Band(mono, 7000, 10500);
    const std::size_t bar = mono.size() / kBarsPerLoop, block = 220;
    for (int b = 0; b < kBarsPerLoop; ++b) {
      std::vector<double> energies;
      for (std::size_t at = b * bar; at + block <= (b + 1) * bar; at += block) {
        energies.push_back(PowerDb(std::span<const double>(top).subspan(at, block)));
      }
      std::nth_element(energies.begin(), energies.begin() + energies.size() / 2, energies.end());
      const double crest = *std::max_element(energies.begin(), energies.end()) - energies[energies.size() / 2];
      if (b < kOpeningBars) {
        ASSERT_LT(crest, 8) << s.name << " bar " << b + 1 << " has a beat";
        ASSERT_NEAR(PowerDb(std::span<const double>(mono).subspan(b * bar, bar)), PowerDb(mono), 2.0)
            << s.name << " bar " << b + 1;
      } else if (b == kOpeningBars) {
        ASSERT_GT(crest, 14) << s.name << " bar " << b + 1 << ": the beat does not come in";
      }
    }
  }
}

// The explosion: a boom in the lowest octaves, then the crackle of debris that goes on for over a
// second before the sound ends.
TEST(WaveResources, ExplosionBoomsAndCrackles) {
  const std::vector<int> samples = Samples(kEffects[0]);
  ASSERT_FALSE(samples.empty());
  const std::vector<double> all(samples.begin(), samples.end());
  EXPECT_GT(BandDb(all, 40, 80), BandDb(all, 300, 3000) - 6) << "no boom";
  const std::vector<double> crackle = Band(all, 2000, 6000);
  const std::size_t second = 22050;
  const double late = *std::max_element(crackle.begin() + second, crackle.end());
  EXPECT_GT(late, 4) << "no crackle after the first second";
}

// Played looping, the last frame is followed by the first: that step must be no larger than
// the steps the music takes anywhere else, or the loop point clicks.
TEST(WaveResources, EachLoopsEndMeetsItsStart) {
  for (const Sound& s : kLoops) {
    const std::vector<int> samples = Samples(s);
    ASSERT_FALSE(samples.empty()) << s.name;
    for (int c = 0; c < 2; ++c) {
      std::vector<int> steps;
      for (std::size_t i = c; i + 2 < samples.size(); i += 2) steps.push_back(std::abs(samples[i + 2] - samples[i]));
      std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
      const int typicalLarge = std::max(3, steps[steps.size() * 99 / 100]);
      const int wrap = std::abs(samples[c] - samples[samples.size() - 2 + c]);
      ASSERT_LE(wrap, typicalLarge) << s.name << " channel " << c;
    }
  }
}

}  // namespace
