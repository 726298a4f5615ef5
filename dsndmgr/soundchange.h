// A pending timed change of a sound, stepped once per frame by the sound manager until it ends.
#pragma once

#include "dsndmgr/dirlist.h"
#include "platform/win/wintypes.h"

class CDirSoundBuffer;

class CSoundChange : public CDirListNode {
 public:
  static constexpr int kVolumeFade = 1;
  // Not a kind: stands for every kind when changes are removed.
  static constexpr int kAnyKind = 0xFFFF;

  int Kind() const { return kind_; }
  CDirSoundBuffer* Sound() const { return sound_; }
  BOOL StopAtEnd() const { return stopAtEnd_; }

  // One step at time `now`: TRUE while the change goes on, FALSE once it has ended.
  virtual BOOL Update(DWORD now) = 0;

 protected:
  CSoundChange(int kind, CDirSoundBuffer* sound, BOOL stopAtEnd)
      : kind_(kind), sound_(sound), stopAtEnd_(stopAtEnd) {}

 private:
  int kind_;
  CDirSoundBuffer* sound_;
  BOOL stopAtEnd_;
};
