#include <windows.h>

#include "platform/dsound/windows/session_sound_lock.h"

namespace {

// In the session's own namespace: every session (another user's, a remote desktop) has a sound
// output of its own, and a saver there must not silence this one.
constexpr wchar_t kLockName[] = L"Local\\Flarnex Screen Saver sound";

}  // namespace

SessionSoundLock::~SessionSoundLock() {
  if (handle_ != 0) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

// The lock is the named object's existence, not a mutex's ownership: ownership belongs to a
// thread, and the sound device may go on another thread than the one it came on. The system
// makes the name, or finds it made, in one step, and the object goes with the last handle to it,
// so whoever made it holds it for as long as that handle stays open.
bool SessionSoundLock::Take() {
  if (handle_ != 0) return true;
  HANDLE handle = CreateMutexW(nullptr, FALSE, kLockName);
  if (handle == nullptr) return true;
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    // Not kept: a process that stays silent must not hold the lock after the player has gone.
    CloseHandle(handle);
    return false;
  }
  handle_ = reinterpret_cast<std::uintptr_t>(handle);
  return true;
}
