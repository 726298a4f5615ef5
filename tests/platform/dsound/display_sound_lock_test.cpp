// One saver process per display plays: the lock in the runtime folder.
#include "platform/dsound/sdl/display_sound_lock.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(DisplaySoundLockTest, TheLockIsNamedByTheDisplayWithoutItsScreen) {
  const std::pair<const char*, const char*> cases[] = {
      {":0", "flarnex-sound-:0.lock"},
      {":0.1", "flarnex-sound-:0.lock"},
      {"localhost:10.0", "flarnex-sound-localhost:10.lock"},
      {"host.example:0", "flarnex-sound-host.example:0.lock"},
      {"../../x/y", "flarnex-sound-.._.._x_y.lock"},
      {"", "flarnex-sound-.lock"},
  };
  for (const auto& [display, name] : cases) ASSERT_EQ(DisplaySoundLockName(display), name) << display;
}

// A folder of the test's own, and the runtime and display variables the lock reads, given back
// when it goes.
class SoundLockFolderTest : public ::testing::Test {
 protected:
  SoundLockFolderTest() {
    char pattern[] = "/tmp/flarnex-runtime-XXXXXX";
    dir_ = mkdtemp(pattern);
    for (const char* name : {"XDG_RUNTIME_DIR", "DISPLAY"})
      if (const char* value = getenv(name)) saved_[name[0] == 'D'] = value;
    setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
  }
  ~SoundLockFolderTest() override {
    const char* names[] = {"XDG_RUNTIME_DIR", "DISPLAY"};
    for (int i = 0; i < 2; ++i)
      if (saved_[i]) setenv(names[i], saved_[i]->c_str(), 1); else unsetenv(names[i]);
    fs::remove_all(dir_);
  }
  std::string dir_;
  std::optional<std::string> saved_[2];
};

TEST_F(SoundLockFolderTest, OnlyTheFirstHolderOfADisplaysLockPlaysUntilItLetsGo) {
  setenv("DISPLAY", ":42.0", 1);
  {
    DisplaySoundLock first;
    EXPECT_TRUE(first.Take());
    EXPECT_TRUE(first.Take());  // taking it again keeps it
    EXPECT_TRUE(fs::exists(dir_ + "/flarnex-sound-:42.lock"));
    DisplaySoundLock second;
    EXPECT_FALSE(second.Take());
    setenv("DISPLAY", ":43", 1);
    DisplaySoundLock otherDisplay;
    EXPECT_TRUE(otherDisplay.Take());
    setenv("DISPLAY", ":42", 1);
  }
  DisplaySoundLock after;
  EXPECT_TRUE(after.Take());
}

TEST_F(SoundLockFolderTest, ARuntimeFolderThatIsNotTheUsersAloneGivesWayToAPrivateOne) {
  const std::string fallback = "/tmp/flarnex-" + std::to_string(geteuid());
  EXPECT_EQ(SoundLockFolder(dir_.c_str()), dir_);
  struct Case {
    const char* name;
    std::string runtimeDir;
    mode_t mode;
  };
  const Case cases[] = {
      {"open to everyone", dir_, 0777},
      {"readable by others", dir_, 0755},
      {"a relative path", "tmp", 0700},
      {"missing", dir_ + "/missing", 0700},
      {"none", "", 0700},
  };
  for (const Case& c : cases) {
    chmod(dir_.c_str(), c.mode);
    ASSERT_EQ(SoundLockFolder(c.runtimeDir.empty() ? nullptr : c.runtimeDir.c_str()), fallback) << c.name;
  }
  struct stat st {};
  ASSERT_EQ(lstat(fallback.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  chmod(dir_.c_str(), 0700);
  if (geteuid() == 0) {  // a folder of another user's can only be made by root
    ASSERT_EQ(chown(dir_.c_str(), 65534, 65534), 0);
    EXPECT_EQ(SoundLockFolder(dir_.c_str()), fallback);
    ASSERT_EQ(chown(dir_.c_str(), 0, 0), 0);
  }
}

TEST_F(SoundLockFolderTest, WhatIsNotOurLockFileIsNeitherFollowedNorHonoured) {
  setenv("DISPLAY", ":44", 1);
  const std::string lock = dir_ + "/flarnex-sound-:44.lock";
  // A link put where the lock goes is not followed: the process plays rather than going silent.
  fs::create_symlink(dir_ + "/elsewhere", lock);
  DisplaySoundLock linked;
  EXPECT_TRUE(linked.Take());
  EXPECT_FALSE(fs::exists(dir_ + "/elsewhere"));
  fs::remove(lock);
  ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0);  // nor does a named pipe hold the start up
  DisplaySoundLock piped;
  EXPECT_TRUE(piped.Take());
  fs::remove(lock);
  if (geteuid() != 0) return;
  // Another user's lock file, held: it does not silence us.
  DisplaySoundLock theirs;
  ASSERT_TRUE(theirs.Take());
  ASSERT_EQ(chown(lock.c_str(), 65534, 65534), 0);
  DisplaySoundLock ours;
  EXPECT_TRUE(ours.Take());
}

}  // namespace
