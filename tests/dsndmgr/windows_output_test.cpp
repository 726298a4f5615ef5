// The sound manager on the real Windows output, run under Wine with its ALSA driver writing what
// it would play into a file (tests/support/alsa_sound_file.conf), or with no sound device at all
// (WindowsWithoutOutputTest).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "dsndmgr/dsndmgr.h"
#include "platform/dsound/windows/session_sound_lock.h"
#include "platform/dsound/windows/windows_dsound.h"
#include "tests/dsndmgr/played_output.h"

namespace {

// The file the output writes, as the program reaches it: Wine shows the Linux root as drive Z.
std::string OutputFile() {
  const char* path = std::getenv("FLARNEX_SOUND_FILE");
  return path != nullptr ? std::string("Z:") + path : std::string();
}

class WindowsOutputTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallWindowsDirectSound([this] { return preview_; }); }

  bool preview_ = false;
};

}  // namespace

// Through the program's own form, which asks the window system about a preview (there is none).
TEST(WindowsOutputLevelTest, APlayedSoundReachesTheOutputAtItsLevelAndPan) {
  const std::string output = OutputFile();
  ASSERT_FALSE(output.empty()) << "FLARNEX_SOUND_FILE names no file";
  InstallWindowsDirectSound();
  played_output::CheckEachPan(output);
}

// Silent as without a device: a preview, and a second saver while the first plays; the second
// plays once the first has gone.
TEST_F(WindowsOutputTest, APreviewAndASecondSaverGetNoDevice) {
  preview_ = true;
  LPDIRECTSOUND device = nullptr;
  EXPECT_EQ(DirectSoundCreate(nullptr, &device, nullptr), DSERR_NODRIVER);
  preview_ = false;
  ASSERT_EQ(DirectSoundCreate(nullptr, &device, nullptr), DS_OK);
  LPDIRECTSOUND second = nullptr;
  EXPECT_EQ(DirectSoundCreate(nullptr, &second, nullptr), DSERR_NODRIVER);
  device->Release();
  ASSERT_EQ(DirectSoundCreate(nullptr, &second, nullptr), DS_OK);
  second->Release();
}

// Run where Wine finds no sound device.
TEST(WindowsWithoutOutputTest, NoSoundAndNoLockKept) {
  DirectSoundMgr mgr;
  EXPECT_FALSE(mgr.Create(nullptr, DSSCL_NORMAL));
  SessionSoundLock lock;
  EXPECT_TRUE(lock.Take()) << "a saver without a device keeps the session's sound from the others";
}
