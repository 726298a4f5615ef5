// One saver process per display (X's, or a Wayland compositor's) plays sound: a host starts one
// process per monitor, and two or three copies of the same music at once are noise. The first process to take the display's
// lock in $XDG_RUNTIME_DIR plays; the lock goes with the process, however it ends.
#pragma once

#include <string>

class DisplaySoundLock {
 public:
  DisplaySoundLock() = default;
  DisplaySoundLock(const DisplaySoundLock&) = delete;
  DisplaySoundLock& operator=(const DisplaySoundLock&) = delete;
  ~DisplaySoundLock();

  // True when this process may play: it holds the lock now, or there is no runtime folder to keep
  // one in (then nothing can be shared, and nothing is withheld).
  bool Take();

 private:
  int fd_ = -1;
};

// The lock file for a display named as DISPLAY names it: the screen number does not count
// (":0" and ":0.1" are one display), and characters other than letters, digits, '.', '-' and ':'
// become '_'. Empty when `runtimeDir` is not an absolute path.
std::string DisplaySoundLockPath(const std::string& runtimeDir, const std::string& display);
