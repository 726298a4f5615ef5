// One saver process per display (X's, or a Wayland compositor's) plays sound: a host starts one
// process per monitor, and two or three copies of the same music at once are noise. The first
// process to take the display's lock in the runtime folder plays; the lock goes with the process,
// however it ends.
#pragma once

#include <string>

class DisplaySoundLock {
 public:
  DisplaySoundLock() = default;
  DisplaySoundLock(const DisplaySoundLock&) = delete;
  DisplaySoundLock& operator=(const DisplaySoundLock&) = delete;
  ~DisplaySoundLock();

  // True when this process may play: it holds the lock now, or there is no lock to be had (no
  // private folder for it, or a file in its place that is not ours); then nothing can be shared,
  // and nothing is withheld.
  bool Take();

 private:
  int fd_ = -1;
};

// The folder the lock lies in: `runtimeDir` (XDG_RUNTIME_DIR) when it is an absolute path to a
// folder of the user's own with mode 0700, as the XDG base-directory rules ask of it; otherwise
// the program's private folder /tmp/flarnex-<uid>, made 0700 when missing and used only when it is
// the user's own with that mode. Empty when neither can be had.
std::string SoundLockFolder(const char* runtimeDir);

// The lock file's name for a display named as DISPLAY names it: the screen number does not count
// (":0" and ":0.1" are one display), and characters other than letters, digits, '.', '-' and ':'
// become '_'.
std::string DisplaySoundLockName(const std::string& display);
