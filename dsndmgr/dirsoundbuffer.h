// The part shared by a loaded sound and a duplicate of it: one device buffer, its play flags, the
// frequency, pan and volume it had when it was made, and the raw, percent and faded setters.
// Every operation does nothing and returns 0 while the manager is disabled.
#pragma once

#include "dsndmgr/dirlist.h"
#include "platform/dsound/dsound.h"

class DirectSoundMgr;

class CDirSoundBuffer : public CDirListNode {
 public:
  BOOL Play();
  // Volume, pan and pitch in percent, then the loop flag, then Play. Every step runs even when an
  // earlier one failed; TRUE only when all of them worked.
  BOOL Play(int volumePercent, int panPercent, int pitchPercent, BOOL loop);
  BOOL Stop();
  BOOL IsPlaying();
  // Takes effect at the next Play.
  void SetLoop(BOOL loop);

  BOOL SetVolume(LONG hundredthsDb);
  LONG GetVolume();  // 0 when the read fails
  BOOL SetPan(LONG hundredthsDb);
  BOOL SetFrequency(DWORD hz);

  BOOL SetVolumePercent(int percent);
  int GetVolumePercent();
  BOOL SetPanPercent(int percent);
  // A percent change of the recorded frequency: 0 is the recorded one, +100 twice it.
  BOOL SetPitchPercent(int percent);

  // Moves the volume from where it is now to the target over the duration, replacing any fade of
  // this buffer that is still going on; with stopAtEnd the buffer stops when it gets there. A zero
  // duration sets the volume at once.
  BOOL FadeVolume(int targetPercent, DWORD durationMs, BOOL stopAtEnd);

  LPDIRECTSOUNDBUFFER Buffer() const { return buffer_; }
  DirectSoundMgr* Manager() const { return manager_; }
  DWORD PlayFlags() const { return playFlags_; }
  DWORD RecordedFrequency() const { return recordedFrequency_; }
  LONG RecordedPan() const { return recordedPan_; }
  LONG RecordedVolume() const { return recordedVolume_; }
  DWORD CurrentFrequency() const { return currentFrequency_; }

 protected:
  // Records the frequency, pan and volume that `recordFrom` has now; `own` becomes this object's
  // buffer (null when it is made later, as for a duplicate).
  CDirSoundBuffer(LPDIRECTSOUNDBUFFER recordFrom, LPDIRECTSOUNDBUFFER own, DirectSoundMgr* manager);

  bool Enabled() const;
  // Lets the device buffer go; the object is destroyed right after.
  void ReleaseBuffer();

  LPDIRECTSOUNDBUFFER buffer_;

 private:
  DirectSoundMgr* manager_;
  DWORD playFlags_ = 0;
  DWORD recordedFrequency_ = 0;
  LONG recordedPan_ = 0;
  LONG recordedVolume_ = 0;
  DWORD currentFrequency_;
};
