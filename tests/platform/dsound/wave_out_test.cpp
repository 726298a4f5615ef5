// The Windows sound output and the session's sound lock, run under Wine with its ALSA driver
// writing what it would play into a file (tests/support/alsa_sound_file.conf).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/dsound/windows/session_sound_lock.h"
#include "platform/dsound/windows/wave_out.h"

namespace {

// The file the output writes, as the program reaches it: Wine shows the Linux root as drive Z.
std::string OutputFile() {
  const char* path = std::getenv("FLARNEX_SOUND_FILE");
  return path != nullptr ? std::string("Z:") + path : std::string();
}

std::vector<std::int16_t> SamplesIn(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> samples(bytes.size() / 2);
  std::copy_n(bytes.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
  return samples;
}

}  // namespace

// Every frame is numbered, left the number and right its negation, so that a buffer played
// twice, left out, played out of turn or with its channels swapped shows in the file.
TEST(WaveOutTest, FramesReachTheDeviceInTheOrderFilledAndNoFillFollowsTheClose) {
  const std::string output = OutputFile();
  ASSERT_FALSE(output.empty()) << "FLARNEX_SOUND_FILE names no file";
  constexpr int kFills = 40;
  std::atomic<int> fills{0};
  std::atomic<bool> wholeBuffers{true};
  std::int16_t number = 0;
  auto wave = WaveOut::Open(44100, [&](std::int16_t* out, std::size_t frames) {
    if (frames != WaveOut::kBufferFrames) wholeBuffers = false;
    for (std::size_t i = 0; i < frames; ++i, number = static_cast<std::int16_t>((number + 1) & 0x7fff)) {
      out[2 * i] = number;
      out[2 * i + 1] = static_cast<std::int16_t>(-number);
    }
    ++fills;
  });
  ASSERT_NE(wave, nullptr);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (fills < kFills && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_GE(fills, kFills);
  EXPECT_TRUE(wholeBuffers);
  wave.reset();
  const int fillsAtClose = fills;
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(fills, fillsAtClose);

  // Buffers queued when the output closed are dropped, so the file ends within those. Wine's
  // driver keeps the device fed with silence whenever our buffers come late (a busy machine), so
  // silent frames may lie anywhere; every other frame must follow the one before it.
  const std::vector<std::int16_t> samples = SamplesIn(output);
  std::size_t played = 0;
  for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
    if (samples[i] == 0 && samples[i + 1] == 0) continue;
    std::int16_t expected = static_cast<std::int16_t>(++played & 0x7fff);
    if (expected == 0) expected = static_cast<std::int16_t>(++played & 0x7fff);  // a silent one
    ASSERT_EQ(samples[i], expected) << "frame " << i / 2;
    ASSERT_EQ(samples[i + 1], -expected) << "frame " << i / 2;
  }
  EXPECT_GE(played + 1, (kFills - WaveOut::kBuffers) * WaveOut::kBufferFrames);
  EXPECT_LE(played + 1, static_cast<std::size_t>(fillsAtClose) * WaveOut::kBufferFrames);
}

TEST(SessionSoundLockTest, OneHolderAtATimeUntilItGoes) {
  auto first = std::make_unique<SessionSoundLock>();
  ASSERT_TRUE(first->Take());
  EXPECT_TRUE(first->Take()) << "the holder asking again";
  SessionSoundLock second;
  EXPECT_FALSE(second.Take());
  first.reset();
  EXPECT_TRUE(second.Take()) << "a process that was refused once, after the holder went";
}
