// One saver process per display plays: the lock in the runtime folder.
#include "platform/dsound/sdl/display_sound_lock.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

TEST(DisplaySoundLockTest, TheLockIsNamedByTheDisplayWithoutItsScreen) {
  struct Case {
    const char* runtimeDir;
    const char* display;
    const char* path;
  };
  const Case cases[] = {
      {"/run/user/1000", ":0", "/run/user/1000/flarnex-sound-:0.lock"},
      {"/run/user/1000", ":0.1", "/run/user/1000/flarnex-sound-:0.lock"},
      {"/run/user/1000", "localhost:10.0", "/run/user/1000/flarnex-sound-localhost:10.lock"},
      {"/run/user/1000", "host.example:0", "/run/user/1000/flarnex-sound-host.example:0.lock"},
      {"/run/user/1000", "../../x/y", "/run/user/1000/flarnex-sound-.._.._x_y.lock"},
      {"/r", "", "/r/flarnex-sound-.lock"},
      {"", ":0", ""},
      {"run/user", ":0", ""},  // only an absolute folder counts
  };
  for (const Case& c : cases)
    ASSERT_EQ(DisplaySoundLockPath(c.runtimeDir, c.display), c.path) << c.runtimeDir << " " << c.display;
}

TEST(DisplaySoundLockTest, OnlyTheFirstHolderOfADisplaysLockPlaysUntilItLetsGo) {
  char pattern[] = "/tmp/flarnex-runtime-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  const char* savedDir = getenv("XDG_RUNTIME_DIR");
  const std::string oldDir = savedDir ? savedDir : "";
  setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
  setenv("DISPLAY", ":42.0", 1);
  {
    DisplaySoundLock first;
    EXPECT_TRUE(first.Take());
    EXPECT_TRUE(first.Take());  // taking it again keeps it
    DisplaySoundLock second;
    EXPECT_FALSE(second.Take());
    setenv("DISPLAY", ":43", 1);
    DisplaySoundLock otherDisplay;
    EXPECT_TRUE(otherDisplay.Take());
    setenv("DISPLAY", ":42", 1);
  }
  DisplaySoundLock after;
  EXPECT_TRUE(after.Take());
  // A link put where the lock goes is not followed: the lock is not taken through it, and the
  // process plays rather than going silent.
  std::filesystem::remove(dir + "/flarnex-sound-:44.lock");
  std::filesystem::create_symlink(dir + "/elsewhere", dir + "/flarnex-sound-:44.lock");
  setenv("DISPLAY", ":44", 1);
  DisplaySoundLock linked;
  EXPECT_TRUE(linked.Take());
  EXPECT_FALSE(std::filesystem::exists(dir + "/elsewhere"));
  if (savedDir) setenv("XDG_RUNTIME_DIR", oldDir.c_str(), 1); else unsetenv("XDG_RUNTIME_DIR");
  std::filesystem::remove_all(dir);
}

}  // namespace
