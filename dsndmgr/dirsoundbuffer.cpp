/*
 * Applies play, stop, volume, pan and pitch requests to one device buffer. The percent setters
 * convert their value and pass it to the raw setters, which make the device call. A fade becomes a
 * change object in the manager's list, and the manager's Update moves it on from there. buffer_
 * must be set before a method reaches the device.
 */
#include "dsndmgr/dirsoundbuffer.h"

#include <algorithm>
#include <new>

#include "dsndmgr/dscheck.h"
#include "dsndmgr/dsndmgr.h"
#include "dsndmgr/scales.h"
#include "dsndmgr/volumefade.h"
#include "platform/win/clock.h"

CDirSoundBuffer::CDirSoundBuffer(LPDIRECTSOUNDBUFFER recordFrom, LPDIRECTSOUNDBUFFER own,
                                 DirectSoundMgr* manager)
    : buffer_(own), manager_(manager) {
  // A read that fails leaves its recorded value at 0; the object is still usable.
  DsCallOk(recordFrom->GetFrequency(&recordedFrequency_), __LINE__);
  DsCallOk(recordFrom->GetPan(&recordedPan_), __LINE__);
  DsCallOk(recordFrom->GetVolume(&recordedVolume_), __LINE__);
  // Must follow the frequency read above, so that both values agree until SetFrequency succeeds.
  currentFrequency_ = recordedFrequency_;
}

bool CDirSoundBuffer::Enabled() const { return manager_->IsEnabled(); }

void CDirSoundBuffer::ReleaseBuffer() {
  // No device method may be called after this, since buffer_ is null. Changes that refer to this
  // object are removed beforehand.
  buffer_->Release();
  buffer_ = nullptr;
}

BOOL CDirSoundBuffer::Play() {
  if (!Enabled()) return FALSE;
  return DsCallOk(buffer_->Play(0, 0, playFlags_), __LINE__);
}

BOOL CDirSoundBuffer::Play(int volumePercent, int panPercent, int pitchPercent, BOOL loop) {
  if (!Enabled()) return FALSE;
  // The results are kept in variables because a chain of && would skip the later steps after a
  // failure. SetLoop comes before Play, which passes the flags to the device.
  const BOOL volumeSet = SetVolumePercent(volumePercent);
  const BOOL panSet = SetPanPercent(panPercent);
  const BOOL pitchSet = SetPitchPercent(pitchPercent);
  SetLoop(loop);
  const BOOL played = Play();
  return volumeSet && panSet && pitchSet && played;
}

BOOL CDirSoundBuffer::Stop() {
  if (!Enabled()) return FALSE;
  return DsCallOk(buffer_->Stop(), __LINE__);
}

BOOL CDirSoundBuffer::IsPlaying() {
  if (!Enabled()) return FALSE;
  DWORD status = 0;
  if (!DsCallOk(buffer_->GetStatus(&status), __LINE__)) return FALSE;
  return (status & DSBSTATUS_PLAYING) != 0;
}

void CDirSoundBuffer::SetLoop(BOOL loop) {
  if (!Enabled()) return;
  playFlags_ = loop ? (playFlags_ | DSBPLAY_LOOPING) : (playFlags_ & ~DSBPLAY_LOOPING);
}

BOOL CDirSoundBuffer::SetVolume(LONG hundredthsDb) {
  if (!Enabled()) return FALSE;
  return DsCallOk(buffer_->SetVolume(hundredthsDb), __LINE__);
}

// A failed read looks the same as a real 0, which in DirectSound is full volume.
LONG CDirSoundBuffer::GetVolume() {
  if (!Enabled()) return 0;
  LONG volume = 0;
  if (!DsCallOk(buffer_->GetVolume(&volume), __LINE__)) return 0;
  return volume;
}

BOOL CDirSoundBuffer::SetPan(LONG hundredthsDb) {
  if (!Enabled()) return FALSE;
  return DsCallOk(buffer_->SetPan(hundredthsDb), __LINE__);
}

BOOL CDirSoundBuffer::SetFrequency(DWORD hz) {
  if (!Enabled()) return FALSE;
  if (!DsCallOk(buffer_->SetFrequency(hz), __LINE__)) return FALSE;
  // Reached only when the device accepted the value, so a refused frequency leaves the previous
  // one on record.
  currentFrequency_ = hz;
  return TRUE;
}

BOOL CDirSoundBuffer::SetVolumePercent(int percent) {
  if (!Enabled()) return FALSE;
  return SetVolume(VolumeTableLevel(percent));
}

int CDirSoundBuffer::GetVolumePercent() {
  if (!Enabled()) return 0;
  return HundredthsDbToPercent(GetVolume());
}

BOOL CDirSoundBuffer::SetPanPercent(int percent) {
  if (!Enabled()) return FALSE;
  return SetPan(PanFromPercent(percent));
}

BOOL CDirSoundBuffer::SetPitchPercent(int percent) {
  if (!Enabled()) return FALSE;
  // The base is the recorded frequency, not the current one, so repeated calls do not add up: at
  // 22050 Hz, +100 gives 44100 however often it is set.
  return SetFrequency(FrequencyFromPitch(recordedFrequency_, percent));
}

BOOL CDirSoundBuffer::FadeVolume(int targetPercent, DWORD durationMs, BOOL stopAtEnd) {
  if (!Enabled()) return FALSE;
  // Done for a zero duration as well; an older fade left in the list would change the volume again
  // at the next update.
  manager_->RemoveChanges(this, CSoundChange::kVolumeFade);
  if (durationMs == 0) {
    SetVolumePercent(targetPercent);
    return TRUE;
  }
  // Read from the device, so a fade that replaces another starts where that one had got to. If a
  // fade from 80 to 20 is replaced at 50, the new one starts at 50.
  const int start = GetVolumePercent();
  auto* fade = new (std::nothrow) CVolumeFade(std::clamp(targetPercent, 0, 100), start, durationMs,
                                              this, stopAtEnd, timeGetTime());
  if (!fade) return FALSE;
  // From here the manager's list owns the fade; Update deletes it when it is finished,
  // RemoveChanges when it is replaced or its buffer goes.
  manager_->changes_.AddHead(fade);
  return TRUE;
}
