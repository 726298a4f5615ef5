// The sound manager on the real SDL output, with SDL writing what it would play into a file, so
// that what reaches the speaker can be read back without any sound hardware.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/dsound/sdl/sdl_dsound.h"
#include "tests/dsndmgr/played_output.h"

namespace {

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

  std::string output_;
};

}  // namespace

TEST_F(SdlOutputTest, APlayedSoundReachesTheOutputAtItsLevelAndPan) {
  played_output::CheckEachPan(output_);
}
