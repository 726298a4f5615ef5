// The sound manager on the real SDL output, with SDL writing what it would play into a file, so
// that what reaches the speaker can be read back without any sound hardware.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "dsndmgr/dsndmgr.h"
#include "platform/dsound/sdl/sdl_dsound.h"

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

struct Peaks {
  int left = 0;
  int right = 0;
};

// The loudest sample of each channel in a file of 16-bit stereo frames.
Peaks PeaksOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Peaks peaks;
  for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
    std::int16_t left;
    std::int16_t right;
    std::copy_n(bytes.data() + i, 2, reinterpret_cast<char*>(&left));
    std::copy_n(bytes.data() + i + 2, 2, reinterpret_cast<char*>(&right));
    peaks.left = std::max(peaks.left, std::abs(static_cast<int>(left)));
    peaks.right = std::max(peaks.right, std::abs(static_cast<int>(right)));
  }
  return peaks;
}

class SdlOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char path[] = "/tmp/flarnex-sound-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    output_ = path;
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
    InstallSdlDirectSound();
  }
  void TearDown() override { std::remove(output_.c_str()); }

  // Plays the square wave once at the pan given, waits until it has finished and closes the
  // output; gives what reached the file.
  Peaks PlayOnce(int panPercent) {
    DirectSoundMgr mgr;
    EXPECT_TRUE(mgr.Create(nullptr, DSSCL_NORMAL));
    CDirSound* sound = mgr.CreateSound(kBytes, kRate, 8, 1, FALSE, 0);
    EXPECT_NE(sound, nullptr);
    if (sound == nullptr) return {};
    const std::vector<BYTE> samples = SquareWave();
    EXPECT_TRUE(sound->CopyData(samples.data(), kBytes));
    EXPECT_TRUE(sound->PlayDup(100, panPercent, 0, FALSE));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (static_cast<CDirSoundBuffer*>(sound->Dups().Head())->IsPlaying() &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(static_cast<CDirSoundBuffer*>(sound->Dups().Head())->IsPlaying());
    mgr.StopAll();
    mgr.Shutdown();  // closes the output, and with it the file
    return PeaksOf(output_);
  }

  std::string output_;
};

}  // namespace

TEST_F(SdlOutputTest, APlayedSoundReachesTheOutputAtItsLevelAndPan) {
  const struct {
    int pan;
    int left;
    int right;
  } cases[] = {{0, kPeak, kPeak}, {100, 0, kPeak}, {-100, kPeak, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pan);
    const Peaks peaks = PlayOnce(c.pan);
    EXPECT_EQ(peaks.left, c.left);
    EXPECT_EQ(peaks.right, c.right);
  }
}
