// The mixer measured on what it puts out.
#include "platform/dsound/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace {

constexpr DWORD kRate = 44100;

std::shared_ptr<SampleData> Samples16(const std::vector<std::int16_t>& values, WORD channels = 1) {
  auto data = std::make_shared<SampleData>(channels, 16, static_cast<DWORD>(values.size() * 2));
  std::memcpy(data->bytes.data(), values.data(), data->bytes.size());
  return data;
}

std::vector<std::int16_t> Constant(std::int16_t value, std::size_t frames) {
  return std::vector<std::int16_t>(frames, value);
}

// Whole periods of a sine, so that a loop of it is continuous.
std::vector<std::int16_t> Sine(std::size_t frames, int periods, double amplitude) {
  std::vector<std::int16_t> values(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    values[i] = static_cast<std::int16_t>(
        std::lround(amplitude * std::sin(2 * std::numbers::pi * periods * static_cast<double>(i) / frames)));
  }
  return values;
}

std::vector<std::int16_t> Mix(Mixer& mixer, std::size_t frames) {
  std::vector<std::int16_t> out(frames * 2);
  mixer.Mix(out.data(), frames);
  return out;
}

int ZeroCrossings(const std::vector<std::int16_t>& out, int channel) {
  int crossings = 0;
  for (std::size_t i = 2 + channel; i < out.size(); i += 2) {
    if ((out[i - 2] < 0) != (out[i] < 0)) ++crossings;
  }
  return crossings;
}

struct LevelCase {
  LONG volume;
  LONG pan;
  double left;
  double right;
};

class MixerLevelTest : public testing::TestWithParam<LevelCase> {};

TEST_P(MixerLevelTest, ScalesEachChannelByItsLevel) {
  const LevelCase c = GetParam();
  Mixer mixer(kRate);
  Voice voice(Samples16(Constant(20000, 1000)), kRate);
  voice.SetFrequency(kRate);
  voice.SetLevel(c.volume, c.pan);
  mixer.Start(voice, true);
  const auto out = Mix(mixer, 100);
  for (std::size_t i = 0; i < out.size(); i += 2) {
    ASSERT_NEAR(out[i], 20000 * c.left, 1.0) << "left, frame " << i / 2;
    ASSERT_NEAR(out[i + 1], 20000 * c.right, 1.0) << "right, frame " << i / 2;
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, MixerLevelTest,
                         testing::Values(LevelCase{0, 0, 1.0, 1.0},              // centre: equal channels
                                         LevelCase{0, 10000, 0.0, 1.0},          // right: left silent
                                         LevelCase{0, -10000, 1.0, 0.0},         // left: right silent
                                         LevelCase{-1000, 0, 0.316228, 0.316228},  // -10 dB
                                         LevelCase{0, 1000, 0.316228, 1.0},
                                         LevelCase{0, -1000, 1.0, 0.316228},
                                         LevelCase{-1000, 1000, 0.1, 0.316228},  // levels add up
                                         LevelCase{-10000, 0, 0.0, 0.0}));

TEST(MixerTest, DoublingTheFrequencyDoublesThePitch) {
  // 100 Hz at 22050 samples per second, looping.
  auto samples = Samples16(Sine(2205, 10, 10000));
  int crossings[2];
  for (int i = 0; i < 2; ++i) {
    Mixer mixer(kRate);
    Voice voice(samples, kRate);
    voice.SetFrequency(22050 * (i + 1));
    mixer.Start(voice, true);
    crossings[i] = ZeroCrossings(Mix(mixer, kRate), 0);
  }
  EXPECT_NEAR(crossings[0], 200, 2);
  EXPECT_NEAR(crossings[1], 400, 2);
}

TEST(MixerTest, InterpolatesLinearlyBetweenSamples) {
  Mixer mixer(kRate);
  Voice voice(Samples16({0, 1000, 2000, 4000}), kRate);
  voice.SetFrequency(kRate / 2);
  mixer.Start(voice, false);
  const auto out = Mix(mixer, 6);
  const std::int16_t expected[] = {0, 500, 1000, 1500, 2000, 3000};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(out[2 * i], expected[i]) << "frame " << i;
}

TEST(MixerTest, LoopSeamIsAsSmoothAsTheRest) {
  // A frequency that puts the seam between output frames.
  const double amplitude = 16000;
  Mixer mixer(kRate);
  Voice voice(Samples16(Sine(441, 3, amplitude)), kRate);
  const DWORD hz = 30011;
  voice.SetFrequency(hz);
  mixer.Start(voice, true);
  const auto out = Mix(mixer, 20000);
  // The steepest step a sine of this pitch takes between two output frames.
  const double steepest = amplitude * 2 * std::numbers::pi * 3 * hz / 441.0 / kRate;
  int worst = 0;
  for (std::size_t i = 2; i < out.size(); i += 2) worst = std::max(worst, std::abs(out[i] - out[i - 2]));
  EXPECT_LE(worst, steepest * 1.02 + 2);
  EXPECT_TRUE(voice.Playing());
}

TEST(MixerTest, SixteenLoudVoicesSaturateInsteadOfWrapping) {
  for (std::int16_t level : {std::int16_t{30000}, std::int16_t{-30000}}) {
    Mixer mixer(kRate);
    auto samples = Samples16(Constant(level, 100));
    std::vector<Voice> voices(16, Voice(samples, kRate));
    for (Voice& v : voices) {
      v.SetFrequency(kRate);
      mixer.Start(v, true);
    }
    const auto out = Mix(mixer, 1000);
    const std::int16_t rail = level > 0 ? 32767 : -32768;
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [&](std::int16_t s) { return s == rail; })) << level;
  }
}

TEST(MixerTest, EightBitUnsignedSamplesMixAtTheLoudnessOfSixteenBit) {
  Mixer mixer(kRate);
  auto data = std::make_shared<SampleData>(2, 8, 6);
  const std::uint8_t bytes[] = {0x80, 0xFF, 0x00, 0xC0, 0x80, 0xFF};
  std::memcpy(data->bytes.data(), bytes, sizeof bytes);
  Voice voice(data, kRate);
  voice.SetFrequency(kRate);
  mixer.Start(voice, false);
  const auto out = Mix(mixer, 4);
  const std::vector<std::int16_t> expected = {0, 32512, -32768, 16384, 0, 32512, 0, 0};
  EXPECT_EQ(out, expected);  // stereo samples keep their sides; after the end, silence
}

TEST(MixerTest, VoicePlayingOnceStopsAtItsEndAndStartsAgainFromItsBeginning) {
  Mixer mixer(kRate);
  Voice voice(Samples16({100, 200, 300}), kRate);
  voice.SetFrequency(kRate);
  mixer.Start(voice, false);
  auto out = Mix(mixer, 5);
  EXPECT_EQ(out, (std::vector<std::int16_t>{100, 100, 200, 200, 300, 300, 0, 0, 0, 0}));
  EXPECT_FALSE(voice.Playing());
  EXPECT_EQ(voice.Frame(), 0u);
  mixer.Start(voice, false);
  out = Mix(mixer, 1);
  EXPECT_EQ(out[0], 100);
}

TEST(MixerTest, StoppedVoiceKeepsItsPlace) {
  Mixer mixer(kRate);
  Voice voice(Samples16({100, 200, 300, 400}), kRate);
  voice.SetFrequency(kRate);
  mixer.Start(voice, false);
  Mix(mixer, 2);
  mixer.Stop(voice);
  EXPECT_EQ(Mix(mixer, 1)[0], 0);
  mixer.Start(voice, false);
  EXPECT_EQ(Mix(mixer, 1)[0], 300);
}

}  // namespace
