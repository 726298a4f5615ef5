/*
 * Builds the wave data and the manager setup that the sound tests share, and turns the device's
 * call log into lists that a test can compare. The device is installed while the fixture is being
 * constructed, ahead of the manager member, and the resource module is registered after that. The
 * manager itself stays uncreated until a test calls CreateManager, which also clears the log. The
 * log readers therefore cover the calls since the last clearing.
 */
#include "sound_fixture.h"

#include <algorithm>
#include <sstream>

namespace {

// Low byte first, as RIFF files need on any host. The vector must already reach past at + 1.
void PutWord(std::vector<BYTE>& out, size_t at, WORD v) {
  out[at] = static_cast<BYTE>(v);
  out[at + 1] = static_cast<BYTE>(v >> 8);
}

void PutDword(std::vector<BYTE>& out, size_t at, DWORD v) {
  PutWord(out, at, static_cast<WORD>(v));
  PutWord(out, at + 2, static_cast<WORD>(v >> 16));
}

void PutTag(std::vector<BYTE>& out, size_t at, const char* tag) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<BYTE>(tag[i]);
}

}  // namespace

std::vector<BYTE> WaveFile(WORD channels, DWORD samplesPerSec, const std::vector<BYTE>& samples,
                           DWORD dataCount) {
  std::vector<BYTE> out(44 + samples.size());
  const WORD blockAlign = channels;  // 8 bits per sample
  PutTag(out, 0, "RIFF");
  // The RIFF size leaves out the tag and the size field themselves: 44 + n - 8 = 36 + n.
  PutDword(out, 4, static_cast<DWORD>(36 + samples.size()));
  PutTag(out, 8, "WAVE");
  PutTag(out, 12, "fmt ");
  PutDword(out, 16, 16);
  PutWord(out, 20, 1);
  PutWord(out, 22, channels);
  PutDword(out, 24, samplesPerSec);
  // Bytes per second: stereo at 22050 Hz gives 44100.
  PutDword(out, 28, samplesPerSec * blockAlign);
  PutWord(out, 32, blockAlign);
  PutWord(out, 34, 8);
  PutTag(out, 36, "data");
  PutDword(out, 40, dataCount);
  std::copy(samples.begin(), samples.end(), out.begin() + 44);
  return out;
}

std::vector<BYTE> RampSamples(DWORD count) {
  std::vector<BYTE> samples(count);
  // Neighbours differ by 7 modulo 256, and the pattern repeats only after 256 samples.
  for (DWORD i = 0; i < count; ++i) samples[i] = static_cast<BYTE>(i * 7 + 1);
  return samples;
}

SoundTest::SoundTest() : backend_(InstallMemoryDirectSound({.rate = 22050, .capture = false})) {
  SetProgramModule(&module_);
}

// Runs before the members are destroyed, so the module is unregistered while it still exists.
SoundTest::~SoundTest() { SetProgramModule(nullptr); }

void SoundTest::CreateManager() {
  // A failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_TRUE(mgr_.Create(nullptr, DSSCL_NORMAL));
  backend_.ClearLog();
}

CDirSound* SoundTest::ShortSound() {
  CDirSound* sound = mgr_.CreateSound(kShortBytes, 22050, 8, 1, FALSE, 0);
  // EXPECT, since ASSERT cannot be used in a function that returns a value.
  EXPECT_NE(sound, nullptr);
  return sound;
}

std::vector<std::string> SoundTest::Calls(bool withValues) const {
  std::vector<std::string> out;
  for (const MemorySoundCall& call : backend_.Log()) {
    std::ostringstream s;
    s << call.operation << '#' << call.object;
    if (withValues) s << '=' << call.value;
    out.push_back(s.str());
  }
  return out;
}

std::vector<int> SoundTest::ObjectsOf(const std::string& operation) const {
  std::vector<int> out;
  for (const MemorySoundCall& call : backend_.Log()) {
    if (call.operation == operation) out.push_back(call.object);
  }
  return out;
}

std::int64_t SoundTest::LastValue(const std::string& operation, int object) const {
  // Stays -1 when no call matches; otherwise later matches overwrite earlier ones.
  std::int64_t value = -1;
  for (const MemorySoundCall& call : backend_.Log()) {
    if (call.operation == operation && call.object == object) value = call.value;
  }
  return value;
}
