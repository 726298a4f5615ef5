// The program's sounds as the sound manager reads them: the canonical 44-byte header over 8-bit
// unsigned PCM at 22050 samples a second, effects in one channel and music in two.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/assets/resource_bytes.h"

namespace {

struct Sound {
  const char* name;
  int channels;
  double minSeconds, maxSeconds;
};

constexpr Sound kEffects[] = {
    {"EXPLO", 1, 0.8, 1.3},    {"FIREWORK", 1, 1.2, 1.8}, {"LOGO", 1, 0.15, 0.35}, {"TREVOKAN", 1, 1.2, 1.8},
    {"FLARNEX", 1, 1.7, 2.4},  {"FLARN2", 1, 1.2, 1.8},   {"INTRO", 1, 2.6, 3.5},
};
constexpr Sound kLoops[] = {{"LOOP1", 2, 8, 20}, {"LOOP2", 2, 8, 20}, {"LOOP3", 2, 8, 20}};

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

int PeakOf(const std::vector<int>& samples) {
  int peak = 0;
  for (int v : samples) peak = std::max(peak, std::abs(v));
  return peak;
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
TEST(WaveResources, EffectsAreMonoAndPeakJustBelowFullScale) {
  for (const Sound& s : kEffects) {
    const std::vector<int> samples = Samples(s);
    ASSERT_FALSE(samples.empty()) << s.name;
    EXPECT_GE(PeakOf(samples), 110) << s.name;
    EXPECT_LE(LongestRunAtTheLimits(samples), 1) << s.name << " clips";
    EXPECT_LE(std::abs(samples.front()), 1) << s.name << " starts with a step";
    EXPECT_LE(std::abs(samples.back()), 1) << s.name << " ends with a step";
  }
}

// The loops sit well below the effects so that both can sound at once.
TEST(WaveResources, LoopsAreStereoWithHeadroom) {
  for (const Sound& s : kLoops) {
    const std::vector<int> samples = Samples(s);
    ASSERT_FALSE(samples.empty()) << s.name;
    EXPECT_GE(PeakOf(samples), 40) << s.name;
    EXPECT_LE(PeakOf(samples), 80) << s.name;
  }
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
      EXPECT_LE(wrap, typicalLarge) << s.name << " channel " << c;
    }
  }
}

}  // namespace
