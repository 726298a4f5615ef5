// A sound manager on the memory sound device, with the manual clock and an in-memory resource
// module, and helpers to read what reached the device.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dsndmgr/dsndmgr.h"
#include "platform/dsound/memory/memory_dsound.h"
#include "platform/win/clock.h"
#include "platform/win/resources.h"

// A canonical 44-byte-header PCM WAVE file. dataCount is what the header claims, which a
// malformed file may set apart from the samples it really carries.
std::vector<BYTE> WaveFile(WORD channels, DWORD samplesPerSec, const std::vector<BYTE>& samples,
                           DWORD dataCount);
inline std::vector<BYTE> WaveFile(WORD channels, const std::vector<BYTE>& samples) {
  return WaveFile(channels, 22050, samples, static_cast<DWORD>(samples.size()));
}
// 8-bit samples of a ramp, so that a copy that is off by a byte shows.
std::vector<BYTE> RampSamples(DWORD count);

class SoundTest : public ::testing::Test {
 protected:
  // 100 ms of 8-bit mono at 22050 Hz.
  static constexpr DWORD kShortBytes = 2205;

  SoundTest();
  ~SoundTest() override;

  // Creates the manager on the memory device and forgets the calls that took.
  void CreateManager();
  // A mono 22050 Hz 8-bit sound lasting kShortBytes.
  CDirSound* ShortSound();

  int Id(const CDirSoundBuffer* sound) { return backend_.IdOf(sound->Buffer()); }
  MemorySoundBufferInfo Info(const CDirSoundBuffer* sound) { return backend_.Buffer(Id(sound)); }
  // The calls since the log was last cleared, as "Operation#object" or "Operation#object=value".
  std::vector<std::string> Calls(bool withValues = false) const;
  // The objects that the calls of one operation were made on, in order.
  std::vector<int> ObjectsOf(const std::string& operation) const;
  // The value of the last call of an operation on an object.
  std::int64_t LastValue(const std::string& operation, int object) const;

  ManualClock clock_{1000};
  MemoryDirectSound& backend_;
  ResourceModule module_;
  DirectSoundMgr mgr_;
};
