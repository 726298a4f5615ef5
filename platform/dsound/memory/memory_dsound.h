// The headless sound device for tests and the render tool. Nothing plays on a speaker: the mix is
// rendered on the calling thread up to timeGetTime() (ManualClock in tests) at the start of every
// device and buffer call and whenever asked, so play states follow the clock (a buffer that plays
// once stops when its samples are used up at its frequency) and the output can be captured.
// Every call is logged, and any call can be made to fail.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dsound/dsound.h"

struct MemoryDirectSoundOptions {
  DWORD rate = 44100;     // output frames per second (16-bit stereo)
  bool capture = true;    // keep the mixed output (CapturedOutput)
  bool noDevice = false;  // DirectSoundCreate fails with DSERR_NODRIVER
};

// One device or buffer call as the backend saw it.
struct MemorySoundCall {
  std::string operation;  // the method's name: "DirectSoundCreate", "SetVolume", "Release", ...
  int object;             // id of the device or buffer it was made on (0 for DirectSoundCreate)
  // The value passed: the setters' value, the level of SetCooperativeLevel, the flags of Play, the
  // byte count of Lock; for DirectSoundCreate, CreateSoundBuffer and DuplicateSoundBuffer the id of
  // the object made (0 when none was). 0 for the other calls.
  std::int64_t value;
  HRESULT result;
};

// What a buffer holds and how it stands right now (after rendering up to the clock).
struct MemorySoundBufferInfo {
  int original;  // id of the buffer whose samples it shares (its own id unless a duplicate)
  PCMWAVEFORMAT format;
  DWORD bytes;
  DWORD flags;  // DSBCAPS_*
  LONG volume;
  LONG pan;
  DWORD frequency;
  bool playing;
  bool looping;
  bool released;  // its last reference is gone
};

class MemoryDirectSound {
 public:
  virtual ~MemoryDirectSound() = default;

  // Renders every live device up to timeGetTime(). Calls do this themselves first.
  virtual void Advance() = 0;

  // The mixed output since the backend was installed, 16-bit stereo interleaved (left first) at
  // the options' rate, rendered up to the clock; silence where no device played. Several devices
  // at once are summed.
  virtual const std::vector<std::int16_t>& CapturedOutput() = 0;
  virtual DWORD Rate() const = 0;

  virtual const std::vector<MemorySoundCall>& Log() const = 0;
  virtual void ClearLog() = 0;

  // Makes the n-th call (1 = the next one) of the named operation from now fail with code, doing
  // nothing else. Operation names as in the log; several faults may be planned at once.
  virtual void FailCall(const std::string& operation, int n, HRESULT code) = 0;
  // From now on DirectSoundCreate fails with DSERR_NODRIVER (or works again).
  virtual void SetNoDevice(bool noDevice) = 0;

  // Ids as the log uses them: 0 for a pointer the backend never made.
  virtual int IdOf(const IDirectSound* device) const = 0;
  virtual int IdOf(const IDirectSoundBuffer* buffer) const = 0;
  // Throws std::out_of_range for an id that is no buffer of this backend.
  virtual MemorySoundBufferInfo Buffer(int id) = 0;
};

// Installs the memory backend in place of any other and returns it. It stays valid until the next
// install; devices made before keep working against the state they were made with.
MemoryDirectSound& InstallMemoryDirectSound(const MemoryDirectSoundOptions& options = {});
