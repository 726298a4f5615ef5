#include "tests/dsndmgr/played_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>
#include <vector>

#include "dsndmgr/dsndmgr.h"

namespace played_output {
namespace {

// 8-bit mono at 22050 Hz: a square wave of 100 Hz, 128 +/- 64, which the mixer plays at
// +/- 64 * 256 at full level.
constexpr DWORD kRate = 22050;
constexpr DWORD kBytes = kRate / 5;  // 200 ms
constexpr int kPeak = 64 * 256;

std::vector<BYTE> SquareWave() {
  std::vector<BYTE> samples(kBytes);
  for (DWORD i = 0; i < kBytes; ++i) samples[i] = (i / 110) % 2 == 0 ? 192 : 64;
  return samples;
}

struct Levels {
  int left = 0;
  int right = 0;
};

// Plays the square wave once at the pan given, waits until it has finished and shuts the manager
// down.
void PlayOnce(int panPercent) {
  DirectSoundMgr mgr;
  ASSERT_TRUE(mgr.Create(nullptr, DSSCL_NORMAL));
  CDirSound* sound = mgr.CreateSound(kBytes, kRate, 8, 1, FALSE, 0);
  ASSERT_NE(sound, nullptr);
  const std::vector<BYTE> samples = SquareWave();
  EXPECT_TRUE(sound->CopyData(samples.data(), kBytes));
  EXPECT_TRUE(sound->PlayDup(100, panPercent, 0, FALSE));
  auto* dup = static_cast<CDirSoundBuffer*>(sound->Dups().Head());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (dup->IsPlaying() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(dup->IsPlaying());
  mgr.StopAll();
  mgr.Shutdown();
}

// The level of each channel in a file of 16-bit stereo frames: the magnitude most of its sounding
// samples have, which for a square wave is its plateau (the resampler rings at the edges).
Levels LevelsOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::map<int, int> counts[2];
  for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
    for (int c = 0; c < 2; ++c) {
      std::int16_t value;
      std::copy_n(bytes.data() + i + 2 * c, 2, reinterpret_cast<char*>(&value));
      if (value != 0) ++counts[c][std::abs(static_cast<int>(value))];
    }
  }
  auto mostCommon = [](const std::map<int, int>& count) {
    const auto it = std::max_element(count.begin(), count.end(), [](auto& a, auto& b) { return a.second < b.second; });
    return it == count.end() ? 0 : it->first;
  };
  return {mostCommon(counts[0]), mostCommon(counts[1])};
}

}  // namespace

void CheckEachPan(const std::string& path) {
  const struct {
    int pan;
    int left;
    int right;
  } cases[] = {{0, kPeak, kPeak}, {100, 0, kPeak}, {-100, kPeak, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pan);
    ASSERT_NO_FATAL_FAILURE(PlayOnce(c.pan));
    const Levels levels = LevelsOf(path);
    ASSERT_EQ(levels.left, c.left);
    ASSERT_EQ(levels.right, c.right);
  }
}

}  // namespace played_output
