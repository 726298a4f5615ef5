#include "dsndmgr/volumefade.h"

#include <cstdint>

#include "dsndmgr/dirsoundbuffer.h"

CVolumeFade::CVolumeFade(int targetPercent, int startPercent, DWORD durationMs,
                         CDirSoundBuffer* sound, BOOL stopAtEnd, DWORD startTime)
    : CSoundChange(kVolumeFade, sound, stopAtEnd),
      target_(targetPercent),
      start_(startPercent),
      duration_(durationMs),
      startTime_(startTime) {}

BOOL CVolumeFade::Update(DWORD now) {
  DWORD elapsed = now - startTime_;  // wraps with the clock
  bool ended = false;
  if (elapsed >= duration_) {
    ended = true;
    elapsed = duration_;
  }
  CDirSoundBuffer* sound = Sound();
  if (!sound->IsPlaying()) {
    // A sound that has stopped keeps the volume the last step gave it.
    ended = true;
  } else {
    // 64 bits, so that no duration can overflow the product; at the end this is exactly target.
    const std::int64_t step =
        static_cast<std::int64_t>(target_ - start_) * elapsed / static_cast<std::int64_t>(duration_);
    sound->SetVolumePercent(start_ + static_cast<int>(step));
  }
  if (ended && StopAtEnd()) sound->Stop();
  return ended ? FALSE : TRUE;
}
