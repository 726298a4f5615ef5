// The mixer measured on what it puts out.
#include "platform/dsound/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "tests/support/case_name.h"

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

// What the voices play over the next frames: the mixer is run on past its look-ahead, and the
// frames the look-ahead holds back are dropped, so frame 0 is what the voices played first.
std::vector<std::int16_t> Mix(Mixer& mixer, std::size_t frames) {
  const std::size_t late = mixer.LatencyFrames();
  std::vector<std::int16_t> out((late + frames) * 2);
  mixer.Mix(out.data(), late + frames);
  out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(late * 2));
  return out;
}

// The mixer's output as one stream over several calls, for tests that change voices in between.
class Recording {
 public:
  explicit Recording(Mixer& mixer) : mixer_(mixer) {}
  void Mix(std::size_t frames) {
    const std::size_t at = out_.size();
    out_.resize(at + frames * 2);
    mixer_.Mix(out_.data() + at, frames);
  }
  // The left channel as the voices played it, after mixing on past the look-ahead.
  std::vector<std::int16_t> PlayedLeft() {
    const std::size_t played = out_.size() / 2;
    Mix(mixer_.LatencyFrames());
    std::vector<std::int16_t> left;
    for (std::size_t i = 0; i < played; ++i) left.push_back(out_[2 * (i + mixer_.LatencyFrames())]);
    return left;
  }

 private:
  Mixer& mixer_;
  std::vector<std::int16_t> out_;
};

// The amplitude of one frequency in a channel, by correlation with a sine and a cosine.
double AmplitudeAt(const std::vector<std::int16_t>& out, int channel, double hz, DWORD rate) {
  double re = 0, im = 0;
  const std::size_t frames = out.size() / 2;
  for (std::size_t i = 0; i < frames; ++i) {
    const double a = 2 * std::numbers::pi * hz * static_cast<double>(i) / rate;
    re += out[2 * i + channel] * std::cos(a);
    im += out[2 * i + channel] * std::sin(a);
  }
  return 2 * std::hypot(re, im) / static_cast<double>(frames);
}

int ZeroCrossings(const std::vector<std::int16_t>& out, int channel) {
  int crossings = 0;
  for (std::size_t i = 2 + channel; i < out.size(); i += 2) {
    if ((out[i - 2] < 0) != (out[i] < 0)) ++crossings;
  }
  return crossings;
}

struct LevelCase {
  const char* name;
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
                         testing::Values(LevelCase{"Centre", 0, 0, 1.0, 1.0},
                                         LevelCase{"RightLeftSilent", 0, 10000, 0.0, 1.0},
                                         LevelCase{"LeftRightSilent", 0, -10000, 1.0, 0.0},
                                         LevelCase{"Minus10dB", -1000, 0, 0.316228, 0.316228},
                                         LevelCase{"Pan10dBRight", 0, 1000, 0.316228, 1.0},
                                         LevelCase{"Pan10dBLeft", 0, -1000, 1.0, 0.316228},
                                         LevelCase{"VolumeAndPanAddUp", -1000, 1000, 0.1, 0.316228},
                                         LevelCase{"Silence", -10000, 0, 0.0, 0.0}),
                         NameFrom<&LevelCase::name>{});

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

// Played at twice its rate, a tone comes out with its level and without the mirror image at the
// old rate minus the tone, which plain interpolation leaves some 30 to 40 dB down.
TEST(MixerTest, ResamplingKeepsTheToneAndLeavesNoMirrorImage) {
  for (const double hz : {1000.0, 3000.0, 6000.0}) {
    auto samples = Samples16(Sine(2205, static_cast<int>(hz / 10), 10000));  // whole periods, looping
    Mixer mixer(kRate);
    Voice voice(samples, kRate);
    voice.SetFrequency(22050);
    mixer.Start(voice, true);
    const auto out = Mix(mixer, kRate / 2);
    const double tone = AmplitudeAt(out, 0, hz, kRate);
    const double image = AmplitudeAt(out, 0, 22050 - hz, kRate);
    ASSERT_NEAR(20 * std::log10(tone / 10000), 0.0, 0.5) << hz << " Hz";
    ASSERT_LT(20 * std::log10(image / tone), hz < 5000 ? -55.0 : -40.0) << hz << " Hz";
  }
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

TEST(MixerTest, SixteenLoudVoicesAreHeldAtTheCeilingInsteadOfClippingOrWrapping) {
  for (std::int16_t level : {std::int16_t{30000}, std::int16_t{-30000}}) {
    Mixer mixer(kRate);
    auto samples = Samples16(Constant(level, 100));
    std::vector<Voice> voices(16, Voice(samples, kRate));
    for (Voice& v : voices) {
      v.SetFrequency(kRate);
      mixer.Start(v, true);
    }
    const auto out = Mix(mixer, 1000);
    const float ceiling = level > 0 ? Limiter::kCeiling : -Limiter::kCeiling;
    ASSERT_TRUE(std::all_of(out.begin(), out.end(), [&](std::int16_t s) { return std::abs(s - ceiling) <= 1; }))
        << level;
  }
}

// A sine twice as loud as the ceiling comes out as the same sine turned down, not with its tops
// cut off; once it stops, the gain comes back up, gradually.
TEST(MixerTest, LimiterTurnsTheGainDownAndBackUpSmoothly) {
  constexpr std::size_t kPeriod = 100;  // 441 Hz
  Mixer mixer(kRate);
  auto quiet = Samples16(Constant(10000, 1000));
  auto loud = Samples16(Sine(kPeriod * 441, 441, 30000));  // one second
  Voice bed(quiet, kRate), hit(loud, kRate), again(loud, kRate);
  for (Voice* v : {&bed, &hit, &again}) v->SetFrequency(kRate);
  mixer.Start(bed, true);
  Recording recording(mixer);
  recording.Mix(kRate / 10);
  mixer.Start(hit, false);
  mixer.Start(again, false);
  recording.Mix(kRate + kRate);
  const auto left = recording.PlayedLeft();
  const std::size_t start = kRate / 10, end = start + kRate;

  // Before the sines: the bed at unity, but turned down over the look-ahead before they begin.
  EXPECT_EQ(left[start - 200], 10000);
  int steepest = 0;
  for (std::size_t i = start - 200; i < start; ++i) steepest = std::max(steepest, std::abs(left[i + 1] - left[i]));
  EXPECT_LT(steepest, 200) << "the gain falls in a step";
  EXPECT_LT(left[start - 1], 9000);

  // Under way, the sum (10000 + 60000 sin) stays under the ceiling and keeps its shape.
  double gainSum = 0;
  int frames = 0, worst = 0, atCeiling = 0;
  for (std::size_t i = start + kRate / 2; i < end; ++i, ++frames) {
    const double input = 10000 + 60000 * std::sin(2 * std::numbers::pi * static_cast<double>(i - start) / kPeriod);
    worst = std::max(worst, std::abs(static_cast<int>(left[i])));
    if (std::abs(input) > 1000) gainSum += left[i] / input;
    if (std::abs(left[i]) >= Limiter::kCeiling - 1) ++atCeiling;
  }
  EXPECT_LE(worst, Limiter::kCeiling + 1);
  const double gain = gainSum / frames;
  for (std::size_t i = start + kRate / 2; i < end; ++i) {
    const double input = 10000 + 60000 * std::sin(2 * std::numbers::pi * static_cast<double>(i - start) / kPeriod);
    ASSERT_NEAR(left[i], input * gain, 0.02 * Limiter::kCeiling) << "distorted at frame " << i;
  }
  EXPECT_LT(atCeiling, frames / 20) << "flat tops";

  // After them: the bed comes back to unity within half a second, without a step.
  steepest = 0;
  for (std::size_t i = end; i < end + kRate / 2; ++i) steepest = std::max(steepest, std::abs(left[i + 1] - left[i]));
  EXPECT_LT(steepest, 200) << "the gain rises in a step";
  EXPECT_LT(left[end + 10], 9000);
  EXPECT_NEAR(left[end + kRate / 2], 10000, 30);
}

TEST(MixerTest, EightBitUnsignedSamplesMixAtTheLoudnessOfSixteenBit) {
  Mixer mixer(kRate);
  auto data = std::make_shared<SampleData>(2, 8, 6);
  const std::uint8_t bytes[] = {0x80, 0xC0, 0x40, 0xA0, 0x80, 0xC0};
  std::memcpy(data->bytes.data(), bytes, sizeof bytes);
  Voice voice(data, kRate);
  voice.SetFrequency(kRate);
  mixer.Start(voice, false);
  const auto out = Mix(mixer, 4);
  const std::vector<std::int16_t> expected = {0, 16384, -16384, 8192, 0, 16384, 0, 0};
  EXPECT_EQ(out, expected);  // stereo samples keep their sides; after the end, silence
}

TEST(MixerTest, VoicePlayingOnceStopsAtItsEndAndStartsAgainFromItsBeginning) {
  Mixer mixer(kRate);
  Voice voice(Samples16({100, 200, 300}), kRate);
  voice.SetFrequency(kRate);
  mixer.Start(voice, false);
  Recording recording(mixer);
  recording.Mix(5);
  EXPECT_FALSE(voice.Playing());
  EXPECT_EQ(voice.Frame(), 0u);
  mixer.Start(voice, false);
  recording.Mix(1);
  EXPECT_EQ(recording.PlayedLeft(), (std::vector<std::int16_t>{100, 200, 300, 0, 0, 100}));
}

TEST(MixerTest, StoppedVoiceKeepsItsPlace) {
  Mixer mixer(kRate);
  Voice voice(Samples16({100, 200, 300, 400}), kRate);
  voice.SetFrequency(kRate);
  mixer.Start(voice, false);
  Recording recording(mixer);
  recording.Mix(2);
  mixer.Stop(voice);
  recording.Mix(1);
  mixer.Start(voice, false);
  recording.Mix(1);
  EXPECT_EQ(recording.PlayedLeft(), (std::vector<std::int16_t>{100, 200, 0, 300}));
}

}  // namespace
