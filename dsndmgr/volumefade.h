// Moves a sound's volume percentage in a straight line from where it was to a target over a time,
// optionally stopping the sound when it arrives.
#pragma once

#include "dsndmgr/soundchange.h"

class CVolumeFade : public CSoundChange {
 public:
  // durationMs is never 0: a fade without time is set at once by its maker.
  CVolumeFade(int targetPercent, int startPercent, DWORD durationMs, CDirSoundBuffer* sound,
              BOOL stopAtEnd, DWORD startTime);

  BOOL Update(DWORD now) override;

  int Target() const { return target_; }
  int Start() const { return start_; }

 private:
  int target_;
  int start_;
  DWORD duration_;
  DWORD startTime_;
};
