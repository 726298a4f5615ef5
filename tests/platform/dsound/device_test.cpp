// The device and buffer calls: what they accept, refuse and keep.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "tests/platform/dsound/memory_sound_fixture.h"
#include "tests/support/case_name.h"

namespace {

using DeviceTest = MemorySoundTest;

// Reads every setting back from a buffer that nothing has touched since it was made, so the values
// checked are the ones creation gives.
TEST_F(DeviceTest, NewBufferHasItsFormatFullLevelCentredAndStands) {
  LPDIRECTSOUNDBUFFER buffer = MakeConstant16(0, 100, 11025);
  PCMWAVEFORMAT format{};
  DWORD written = 0;
  EXPECT_EQ(buffer->GetFormat(&format, sizeof format, &written), DS_OK);
  // PCMWAVEFORMAT takes 16 bytes: 14 for the WAVEFORMAT part and 2 for wBitsPerSample.
  EXPECT_EQ(written, 16u);
  const PCMWAVEFORMAT expected = Format(1, 16, 11025);
  EXPECT_EQ(std::memcmp(&format, &expected, sizeof format), 0);
  DWORD frequency = 0;
  // Volume and pan start at 1 because the expected answer is 0; a getter that returned DS_OK
  // without writing would otherwise pass.
  LONG volume = 1;
  LONG pan = 1;
  EXPECT_EQ(buffer->GetFrequency(&frequency), DS_OK);
  EXPECT_EQ(buffer->GetVolume(&volume), DS_OK);
  EXPECT_EQ(buffer->GetPan(&pan), DS_OK);
  EXPECT_EQ(frequency, 11025u);
  EXPECT_EQ(volume, 0);
  EXPECT_EQ(pan, 0);
  EXPECT_FALSE(Playing(buffer));
}

// One setter call with the result it should give. The value is 64 bits wide so that one field
// holds both the signed LONG levels and the unsigned DWORD frequency.
struct RangeCase {
  const char* setter;
  std::int64_t value;
  HRESULT expected;
};

class DeviceRangeTest : public MemorySoundTest, public testing::WithParamInterface<RangeCase> {};

// Calls the setter named by the case, then reads the setting back through the matching getter, so
// a refusal is checked both by its result and by what the buffer still holds.
TEST_P(DeviceRangeTest, SetterTakesItsRangeAndRefusesTheRestUnchanged) {
  const RangeCase c = GetParam();
  LPDIRECTSOUNDBUFFER buffer = MakeConstant16(0, 100);
  const std::string setter = c.setter;
  HRESULT result;
  std::int64_t now;
  if (setter == "SetVolume") {
    result = buffer->SetVolume(static_cast<LONG>(c.value));
    LONG v = 0;
    buffer->GetVolume(&v);
    now = v;
  } else if (setter == "SetPan") {
    result = buffer->SetPan(static_cast<LONG>(c.value));
    LONG v = 0;
    buffer->GetPan(&v);
    now = v;
  } else {
    result = buffer->SetFrequency(static_cast<DWORD>(c.value));
    DWORD v = 0;
    buffer->GetFrequency(&v);
    now = v;
  }
  EXPECT_EQ(result, c.expected);
  // A refused call must leave the value the buffer was made with: 22050 for the frequency, 0 for
  // volume and pan. SetFrequency with 99, for example, has to read back as 22050.
  const std::int64_t unchanged = setter == "SetFrequency" ? 22050 : 0;
  EXPECT_EQ(now, c.expected == DS_OK ? c.value : unchanged);
}

// Each limit is paired with the value just past it: volume runs from -10000 to 0, pan from -10000
// to 10000, frequency from 100 to 100000. The accepted volume near the top is -1 rather than 0,
// since 0 is already the default and would not show that the setter did anything.
INSTANTIATE_TEST_SUITE_P(
    Ranges, DeviceRangeTest,
    testing::Values(RangeCase{"SetVolume", -10000, DS_OK}, RangeCase{"SetVolume", -1, DS_OK},
                    RangeCase{"SetVolume", -10001, DSERR_INVALIDPARAM}, RangeCase{"SetVolume", 1, DSERR_INVALIDPARAM},
                    RangeCase{"SetPan", -10000, DS_OK}, RangeCase{"SetPan", 10000, DS_OK},
                    RangeCase{"SetPan", -10001, DSERR_INVALIDPARAM}, RangeCase{"SetPan", 10001, DSERR_INVALIDPARAM},
                    RangeCase{"SetFrequency", 100, DS_OK}, RangeCase{"SetFrequency", 100000, DS_OK},
                    RangeCase{"SetFrequency", 99, DSERR_INVALIDPARAM},
                    RangeCase{"SetFrequency", 0, DSERR_INVALIDPARAM},
                    RangeCase{"SetFrequency", 100001, DSERR_INVALIDPARAM}),
    [](const auto& info) {
      // The sign is spelled out because std::abs drops it: without the word, SetPan -10000 and
      // SetPan 10000 would get the same name, and gtest needs parameter names to be unique.
      const std::int64_t value = info.param.value;
      return CaseName(std::string(info.param.setter) + (value < 0 ? " minus " : " ") + std::to_string(std::abs(value)));
    });

struct DescriptionCase {
  const char* what;
  // Gets both records, valid on entry, and breaks one aspect of them.
  std::function<void(DSBUFFERDESC&, PCMWAVEFORMAT&)> spoil;
  HRESULT expected;
};

// Faults in the description itself, a null format pointer included, give DSERR_INVALIDPARAM;
// faults inside the format it points to give DSERR_BADFORMAT.
TEST_F(DeviceTest, CreateSoundBufferRefusesBadDescriptions) {
  const DescriptionCase cases[] = {
      {"record size of the 64-bit layout", [](DSBUFFERDESC& d, PCMWAVEFORMAT&) { d.dwSize = sizeof d; },
       DSERR_INVALIDPARAM},
      {"a flag other than the controls", [](DSBUFFERDESC& d, PCMWAVEFORMAT&) { d.dwFlags |= 0x1; },
       DSERR_INVALIDPARAM},
      {"fewer bytes than the least buffer", [](DSBUFFERDESC& d, PCMWAVEFORMAT&) { d.dwBufferBytes = 3; },
       DSERR_INVALIDPARAM},
      {"more bytes than the largest buffer",
       [](DSBUFFERDESC& d, PCMWAVEFORMAT&) { d.dwBufferBytes = DSBSIZE_MAX + 1; }, DSERR_INVALIDPARAM},
      {"no format", [](DSBUFFERDESC& d, PCMWAVEFORMAT&) { d.lpwfxFormat = nullptr; }, DSERR_INVALIDPARAM},
      {"not PCM", [](DSBUFFERDESC&, PCMWAVEFORMAT& f) { f.wFormatTag = 2; }, DSERR_BADFORMAT},
      {"three channels",
       [](DSBUFFERDESC&, PCMWAVEFORMAT& f) {
         // Block alignment and byte rate are made to agree with three 8-bit channels, so the
         // channel count alone is left to refuse.
         f.nChannels = 3;
         f.nBlockAlign = 3;
         f.nAvgBytesPerSec = 3 * f.nSamplesPerSec;
       },
       DSERR_BADFORMAT},
      {"12 bits", [](DSBUFFERDESC&, PCMWAVEFORMAT& f) { f.wBitsPerSample = 12; }, DSERR_BADFORMAT},
      {"block alignment off", [](DSBUFFERDESC&, PCMWAVEFORMAT& f) { f.nBlockAlign = 2; }, DSERR_BADFORMAT},
      {"byte rate off", [](DSBUFFERDESC&, PCMWAVEFORMAT& f) { f.nAvgBytesPerSec = 1; }, DSERR_BADFORMAT},
      {"rate too low",
       [](DSBUFFERDESC&, PCMWAVEFORMAT& f) {
         // At one byte per frame the byte rate equals the sample rate, so both change together and
         // only the low rate is wrong.
         f.nSamplesPerSec = 99;
         f.nAvgBytesPerSec = 99;
       },
       DSERR_BADFORMAT},
  };
  for (const DescriptionCase& c : cases) {
    // Both records are built anew for each case, so one case's damage does not reach the next. The
    // description refers to this local format, which is why spoil can still edit it afterwards.
    PCMWAVEFORMAT format = Format(1, 8, 22050);
    DSBUFFERDESC description = Description(format, 1000);
    c.spoil(description, format);
    // Starts as a non-null pointer that is never used as a buffer, to prove that a refused call
    // sets the result to null.
    LPDIRECTSOUNDBUFFER buffer = reinterpret_cast<LPDIRECTSOUNDBUFFER>(this);
    ASSERT_EQ(device_->CreateSoundBuffer(&description, &buffer, nullptr), c.expected) << c.what;
    ASSERT_EQ(buffer, nullptr) << c.what;
  }
}

TEST_F(DeviceTest, CreateSoundBufferNeedsACooperativeLevelAndNoOuterObject) {
  PCMWAVEFORMAT format = Format(1, 8, 22050);
  DSBUFFERDESC description = Description(format, 1000);
  LPDIRECTSOUNDBUFFER buffer = nullptr;
  EXPECT_EQ(device_->CreateSoundBuffer(&description, &buffer, reinterpret_cast<LPUNKNOWN>(this)),
            DSERR_NOAGGREGATION);
  EXPECT_EQ(device_->CreateSoundBuffer(&description, nullptr, nullptr), DSERR_INVALIDPARAM);
  // DirectSound's cooperative levels run from 1 to 4, so 5 is the first value past them.
  EXPECT_EQ(device_->SetCooperativeLevel(nullptr, 5), DSERR_INVALIDPARAM);

  // A fresh device on which no cooperative level has been set; the same description is refused
  // here for that reason alone.
  LPDIRECTSOUND second = nullptr;
  ASSERT_EQ(DirectSoundCreate(nullptr, &second, nullptr), DS_OK);
  EXPECT_EQ(second->CreateSoundBuffer(&description, &buffer, nullptr), DSERR_PRIOLEVELNEEDED);
  second->Release();
}

TEST_F(DeviceTest, DirectSoundCreateKnowsOnlyTheDefaultDevice) {
  LPDIRECTSOUND device = reinterpret_cast<LPDIRECTSOUND>(this);
  // The fixture's address serves as a non-null GUID pointer whose bytes name no device. The result
  // pointer also starts non-null, so the next check shows that failure clears it.
  EXPECT_EQ(DirectSoundCreate(reinterpret_cast<LPCGUID>(this), &device, nullptr), DSERR_NODRIVER);
  EXPECT_EQ(device, nullptr);
  EXPECT_EQ(DirectSoundCreate(nullptr, &device, reinterpret_cast<LPUNKNOWN>(this)), DSERR_NOAGGREGATION);
  EXPECT_EQ(DirectSoundCreate(nullptr, nullptr, nullptr), DSERR_INVALIDPARAM);
}

TEST_F(DeviceTest, ControlsNotAskedForAreUnavailable) {
  // The last argument, 0, asks for no controls. Getters are then refused as well as setters, while
  // playing needs no control flag.
  LPDIRECTSOUNDBUFFER buffer = MakeBuffer(Format(1, 8, 22050), std::vector<std::uint8_t>(100, 0x80), 0);
  LONG value = 0;
  DWORD frequency = 0;
  EXPECT_EQ(buffer->SetVolume(-100), DSERR_CONTROLUNAVAIL);
  EXPECT_EQ(buffer->GetVolume(&value), DSERR_CONTROLUNAVAIL);
  EXPECT_EQ(buffer->SetPan(100), DSERR_CONTROLUNAVAIL);
  EXPECT_EQ(buffer->GetPan(&value), DSERR_CONTROLUNAVAIL);
  EXPECT_EQ(buffer->SetFrequency(11025), DSERR_CONTROLUNAVAIL);
  EXPECT_EQ(buffer->GetFrequency(&frequency), DSERR_CONTROLUNAVAIL);
  EXPECT_EQ(buffer->Play(0, 0, 0), DS_OK);
}

TEST_F(DeviceTest, PlayTakesOnlyTheLoopFlag) {
  LPDIRECTSOUNDBUFFER buffer = MakeConstant16(0, 100);
  // The first two arguments must be zero, and 2 is not DSBPLAY_LOOPING, which is 1. None of the
  // three refused calls may start the buffer.
  EXPECT_EQ(buffer->Play(1, 0, 0), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer->Play(0, 1, 0), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer->Play(0, 0, 2), DSERR_INVALIDPARAM);
  EXPECT_FALSE(Playing(buffer));
  EXPECT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  DWORD status = 0;
  buffer->GetStatus(&status);
  EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
  EXPECT_EQ(buffer->Play(0, 0, 0), DS_OK);  // still playing, now to its end
  buffer->GetStatus(&status);
  EXPECT_EQ(status, DSBSTATUS_PLAYING);
}

TEST_F(DeviceTest, DuplicateSharesSamplesButHasItsOwnSettingsAndPlayState) {
  LPDIRECTSOUNDBUFFER original = MakeConstant16(0, 2205);  // 100 ms
  // Set before duplicating and away from the defaults, so the values read from the duplicate can
  // only have been taken over from the original.
  original->SetVolume(-500);
  original->SetPan(300);
  original->SetFrequency(11025);
  LPDIRECTSOUNDBUFFER duplicate = nullptr;
  ASSERT_EQ(device_->DuplicateSoundBuffer(original, &duplicate), DS_OK);
  buffers_.push_back(duplicate);
  LONG volume = 0;
  LONG pan = 0;
  DWORD frequency = 0;
  duplicate->GetVolume(&volume);
  duplicate->GetPan(&pan);
  duplicate->GetFrequency(&frequency);
  EXPECT_EQ(volume, -500);
  EXPECT_EQ(pan, 300);
  EXPECT_EQ(frequency, 11025u);

  // Samples written into the original after duplication are the duplicate's too.
  std::vector<std::uint8_t> loud(2205 * 2);
  // Samples are little-endian, so the high byte is the second of each pair: 0x40 over a zero low
  // byte is 0x4000.
  for (std::size_t i = 0; i < loud.size(); i += 2) loud[i + 1] = 0x40;  // 16384
  Fill(original, loud);
  // Full level, centre and the samples' own rate let the duplicate put out 16384 unscaled. The
  // original must still report -500 afterwards.
  duplicate->SetVolume(0);
  duplicate->SetPan(0);
  duplicate->SetFrequency(22050);
  original->GetVolume(&volume);
  EXPECT_EQ(volume, -500);
  ASSERT_EQ(duplicate->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  EXPECT_FALSE(Playing(original));
  clock_.Advance(20);
  EXPECT_EQ(Left(0, 441), std::vector<std::int16_t>(441, 16384));

  // The original playing once ends on its own; the looping duplicate goes on, also without it.
  original->Play(0, 0, 0);
  // The original still runs at 11025, so its 2205 frames last 200 ms, not 100; 300 ms is past its
  // end, while the duplicate has looped several times.
  clock_.Advance(300);
  EXPECT_FALSE(Playing(original));
  EXPECT_TRUE(Playing(duplicate));
  original->Release();
  // The original was made first and so heads the list; it leaves along with its Release, so that
  // the list keeps no pointer to a buffer already given up.
  buffers_.erase(buffers_.begin());
  clock_.Advance(10);
  EXPECT_TRUE(Playing(duplicate));
  const auto& out = backend_.CapturedOutput();
  // Output is interleaved stereo, so the second value from the end is the left side of the last
  // frame. It shows that the samples outlive the original.
  EXPECT_EQ(out[out.size() - 2], 16384);
}

TEST_F(DeviceTest, DuplicateSoundBufferRefusesWhatIsNoBufferOfThisDevice) {
  LPDIRECTSOUNDBUFFER duplicate = reinterpret_cast<LPDIRECTSOUNDBUFFER>(this);
  EXPECT_EQ(device_->DuplicateSoundBuffer(nullptr, &duplicate), DSERR_INVALIDPARAM);
  EXPECT_EQ(duplicate, nullptr);
  LPDIRECTSOUND other = nullptr;
  ASSERT_EQ(DirectSoundCreate(nullptr, &other, nullptr), DS_OK);
  // The buffer is valid but belongs to device_, and a device duplicates only its own buffers.
  EXPECT_EQ(other->DuplicateSoundBuffer(MakeConstant16(0, 100), &duplicate), DSERR_INVALIDPARAM);
  other->Release();
}

TEST_F(DeviceTest, LockGivesTheBufferMemoryInOneOrTwoRegions) {
  LPDIRECTSOUNDBUFFER buffer = MakeConstant16(0, 22050);  // 44100 bytes, one second
  LPVOID first = nullptr;
  // The second region starts out non-null with one byte, so the checks below prove that Lock
  // clears it when a single region is enough.
  LPVOID second = this;
  DWORD firstBytes = 0;
  DWORD secondBytes = 1;
  // With DSBLOCK_ENTIREBUFFER the byte count is ignored: 0 is passed and all 44100 bytes come
  // back.
  ASSERT_EQ(buffer->Lock(0, 0, &first, &firstBytes, &second, &secondBytes, DSBLOCK_ENTIREBUFFER), DS_OK);
  EXPECT_EQ(firstBytes, 44100u);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(secondBytes, 0u);
  LPVOID again = nullptr;
  DWORD againBytes = 0;
  EXPECT_EQ(buffer->Lock(0, 4, &again, &againBytes, nullptr, nullptr, 0), DSERR_INVALIDCALL);
  // Unlock wants the sizes Lock gave. A refused Unlock leaves the lock in place, which is why the
  // correct one after it succeeds, and a further one finds nothing locked.
  EXPECT_EQ(buffer->Unlock(first, firstBytes - 1, second, secondBytes), DSERR_INVALIDPARAM);
  ASSERT_EQ(buffer->Unlock(first, firstBytes, second, secondBytes), DS_OK);
  EXPECT_EQ(buffer->Unlock(first, firstBytes, second, secondBytes), DSERR_INVALIDCALL);

  // Stopped a quarter through (frame 5512), the write cursor stands there and the range wraps.
  buffer->Play(0, 0, 0);
  clock_.Advance(250);
  buffer->Stop();
  ASSERT_EQ(buffer->Lock(0, 44100, &first, &firstBytes, &second, &secondBytes, DSBLOCK_FROMWRITECURSOR), DS_OK);
  // 250 ms at 22050 frames per second is 5512.5, cut to 5512 frames or 11024 bytes. The first
  // region runs from there to the end, 33076 bytes, and the second covers the 11024 bytes at the
  // start.
  EXPECT_EQ(firstBytes, 44100u - 11024u);
  EXPECT_EQ(secondBytes, 11024u);
  EXPECT_EQ(static_cast<BYTE*>(first) - static_cast<BYTE*>(second), 11024);
  ASSERT_EQ(buffer->Unlock(first, firstBytes, second, secondBytes), DS_OK);

  EXPECT_EQ(buffer->Lock(44100, 4, &first, &firstBytes, &second, &secondBytes, 0), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer->Lock(0, 44101, &first, &firstBytes, &second, &secondBytes, 0), DSERR_INVALIDPARAM);
  // 40000 + 8000 passes the end by 3900 bytes, so a second region is needed, but there are no
  // pointers to return it through.
  EXPECT_EQ(buffer->Lock(40000, 8000, &first, &firstBytes, nullptr, nullptr, 0), DSERR_INVALIDPARAM);
}

TEST_F(DeviceTest, DeviceLivesOnWhileItsBuffersDo) {
  LPDIRECTSOUNDBUFFER buffer = MakeConstant16(1000, 22050);
  // Taken while device_ is still valid, since the pointer is given up below.
  const int id = backend_.IdOf(device_);
  // The count is 2 although a buffer exists: the buffer's hold on the device does not show in the
  // device's own count, which can therefore reach 0 while the buffer goes on playing.
  EXPECT_EQ(device_->AddRef(), 2u);
  EXPECT_EQ(device_->Release(), 1u);
  EXPECT_EQ(device_->Release(), 0u);
  device_ = nullptr;
  ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
  clock_.Advance(10);
  // Past the ringing of its first step, where the kernel reads silence before the start.
  EXPECT_EQ(Left(10, 20), std::vector<std::int16_t>(10, 1000));
  EXPECT_NE(id, 0);
}

}  // namespace
