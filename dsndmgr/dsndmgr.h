// The sound manager: the sound device, the sounds made from the program's WAVE resources, and the
// timed volume changes stepped once per frame. Until Create succeeds and after Shutdown, every
// operation of the manager and of its sounds returns 0 or null at once and touches nothing, so
// callers never need to ask whether there is sound; they only check for a missing sound.
#pragma once

#include "dsndmgr/dirlist.h"
#include "dsndmgr/dirsound.h"
#include "dsndmgr/soundchange.h"
#include "platform/dsound/dsound.h"

class DirectSoundMgr {
 public:
  DirectSoundMgr();
  // Shuts down first when still enabled.
  virtual ~DirectSoundMgr();
  DirectSoundMgr(const DirectSoundMgr&) = delete;
  DirectSoundMgr& operator=(const DirectSoundMgr&) = delete;

  // Opens the default sound device for the window. Must not be called while enabled.
  BOOL Create(HWND window, DWORD cooperativeLevel);
  // A sound from the "WAVE" resource of that name (a canonical 44-byte-header PCM file); null when
  // it is missing or malformed or the buffer cannot be made. `reserved` has no effect.
  CDirSound* LoadWave(const char* resourceName, int reserved);
  // A sound with an empty buffer of that PCM format and size. `reserved` has no effect.
  CDirSound* CreateSound(DWORD dataBytes, DWORD samplesPerSec, WORD bitsPerSample, WORD blockAlign,
                         BOOL stereo, int reserved);
  // Destroys the sound with its duplicates and every change pending on it.
  void ReleaseSound(CDirSound* sound);
  void StopAll();
  // Releases every sound, newest first, and the device; the manager ends disabled.
  void Shutdown();

  // One step of every pending timed change; call once per frame. FALSE when disabled or when
  // nothing was pending.
  BOOL Update();
  // Removes the pending changes of `sound` of that kind, or of every kind with kAnyKind.
  void RemoveChanges(CDirSoundBuffer* sound, int kind);

  bool IsEnabled() const { return enabled_ != FALSE; }
  const CDirList& Sounds() const { return sounds_; }
  const CDirList& Changes() const { return changes_; }

 private:
  friend class CDirSoundBuffer;
  friend class CDirSound;

  CDirList sounds_;   // newest at the head
  CDirList changes_;  // newest at the head
  LPDIRECTSOUND device_ = nullptr;
  BOOL enabled_ = FALSE;
  DWORD lastUpdate_ = 0;
};
