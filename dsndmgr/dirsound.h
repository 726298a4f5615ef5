// A loaded sound and the duplicate buffers it keeps, so that one sound can play several times over
// itself. Duplicates share the sound's samples; they are made when every one there is is busy and
// are kept, least recently used first, until the sound is released.
#pragma once

#include "dsndmgr/dirlist.h"
#include "dsndmgr/dirsoundbuffer.h"

class CDirSound;

class CDirSoundDup : public CDirSoundBuffer {
 public:
  CDirSound* Owner() const { return owner_; }

 private:
  friend class CDirSound;
  // Records the owner's frequency, pan and volume now; its own buffer is duplicated afterwards.
  CDirSoundDup(CDirSound* owner, DirectSoundMgr* manager);

  CDirSound* owner_;
};

class CDirSound : public CDirSoundBuffer {
 public:
  // Releases every duplicate still held, least recently used first.
  ~CDirSound() override;

  // Fills the sound's buffer with the samples.
  BOOL CopyData(const void* source, DWORD bytes);

  // Plays an idle duplicate (or a new one) as it stands, or at the given volume, pan and pitch.
  BOOL PlayDup();
  BOOL PlayDup(int volumePercent, int panPercent, int pitchPercent, BOOL loop);
  void StopDups();

  // The least recently used duplicate that is not playing, reset to the sound's recorded volume,
  // pan and frequency, or a new one; it moves to the most recently used end.
  CDirSoundDup* GetFreeDup();
  CDirSoundDup* NewDup();

  const CDirList& Dups() const { return dups_; }

 private:
  friend class DirectSoundMgr;
  CDirSound(LPDIRECTSOUNDBUFFER buffer, DirectSoundMgr* manager);

  void DestroyDup(CDirSoundDup* dup);

  CDirList dups_;
};
