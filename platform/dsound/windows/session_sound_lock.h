// One saver process per session plays sound. The system starts one saver at a time, but one
// started by hand may run beside another, and two copies of the same music at once are noise.
// The first process to take the lock plays; the lock goes with the process, however it ends.
// This header names no system type.
#pragma once

#include <cstdint>

class SessionSoundLock {
 public:
  SessionSoundLock() = default;
  SessionSoundLock(const SessionSoundLock&) = delete;
  SessionSoundLock& operator=(const SessionSoundLock&) = delete;
  ~SessionSoundLock();

  // True when this process may play: it holds the lock now, or there is no lock to be had (the
  // system refused to make or open it); then nothing can be shared, and nothing is withheld.
  bool Take();

 private:
  std::uintptr_t handle_ = 0;
};
