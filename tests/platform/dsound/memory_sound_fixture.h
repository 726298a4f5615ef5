// A memory sound device on a manual clock, and buffers filled with given samples.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/dsound/dsound.h"
#include "platform/dsound/limiter.h"
#include "platform/dsound/memory/memory_dsound.h"
#include "platform/win/clock.h"

// Installs the memory device, opens it and makes buffers for the tests. Sound moves on only when a
// test advances the clock, so results do not hang on real time. Tests that release the device or a
// listed buffer themselves must null device_ or drop the entry from buffers_, because the
// destructor releases what it finds there.
class MemorySoundTest : public testing::Test {
 protected:
  static constexpr DWORD kControls = DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;

  explicit MemorySoundTest(MemoryDirectSoundOptions options = {})
      : backend_(InstallMemoryDirectSound(options)) {
    // gtest's ASSERT macros cannot be used in a constructor, so a failed creation is recorded and
    // the null check keeps the next call from crashing.
    EXPECT_EQ(DirectSoundCreate(nullptr, &device_, nullptr), DS_OK);
    if (device_ != nullptr) {
      EXPECT_EQ(device_->SetCooperativeLevel(nullptr, DSSCL_NORMAL), DS_OK);
    }
  }
  ~MemorySoundTest() override {
    for (LPDIRECTSOUNDBUFFER buffer : buffers_) buffer->Release();
    if (device_ != nullptr) device_->Release();
  }

  static PCMWAVEFORMAT Format(WORD channels, WORD bits, DWORD rate) {
    // Bytes for one frame: one channel of 16 bits gives 2, and at 22050 frames a second a byte
    // rate of 44100.
    const auto align = static_cast<WORD>(channels * bits / 8);
    return {WAVE_FORMAT_PCM, channels, rate, rate * align, align, bits};
  }

  // The result keeps a pointer to the format, so the format must outlive it; the non-const
  // reference keeps temporaries out.
  static DSBUFFERDESC Description(PCMWAVEFORMAT& format, DWORD bytes, DWORD flags = kControls) {
    return {DSBUFFERDESC_SIZE, flags, bytes, 0, &format};
  }

  // A buffer holding these bytes, released by the fixture.
  LPDIRECTSOUNDBUFFER MakeBuffer(PCMWAVEFORMAT format, const std::vector<std::uint8_t>& bytes,
                                 DWORD flags = kControls) {
    DSBUFFERDESC description = Description(format, static_cast<DWORD>(bytes.size()), flags);
    LPDIRECTSOUNDBUFFER buffer = nullptr;
    EXPECT_EQ(device_->CreateSoundBuffer(&description, &buffer, nullptr), DS_OK);
    if (buffer == nullptr) return nullptr;
    Fill(buffer, bytes);
    buffers_.push_back(buffer);
    return buffer;
  }

  // A 16-bit mono buffer of one value held for frames frames.
  LPDIRECTSOUNDBUFFER MakeConstant16(std::int16_t value, DWORD frames, DWORD rate = 22050) {
    std::vector<std::uint8_t> bytes(frames * 2);
    for (DWORD i = 0; i < frames; ++i) std::memcpy(&bytes[i * 2], &value, 2);
    return MakeBuffer(Format(1, 16, rate), bytes);
  }

  static void Fill(LPDIRECTSOUNDBUFFER buffer, const std::vector<std::uint8_t>& bytes) {
    LPVOID first = nullptr;
    LPVOID second = nullptr;
    DWORD firstBytes = 0;
    DWORD secondBytes = 0;
    // Starting at offset 0 with no more bytes than the buffer holds, the range does not wrap, so
    // copying into the first region is enough.
    ASSERT_EQ(buffer->Lock(0, static_cast<DWORD>(bytes.size()), &first, &firstBytes, &second, &secondBytes, 0),
              DS_OK);
    std::memcpy(first, bytes.data(), firstBytes);
    ASSERT_EQ(buffer->Unlock(first, firstBytes, second, secondBytes), DS_OK);
  }

  // The captured left channel of what was played in frames [from, to), which the mixer's
  // look-ahead puts out that many frames later.
  std::vector<std::int16_t> Left(std::size_t from, std::size_t to) {
    const auto& out = backend_.CapturedOutput();
    const std::size_t late = Limiter::LatencyFrames(backend_.Rate());
    std::vector<std::int16_t> left;
    // Two samples a frame, left first. Reading goes late frames beyond to, so the clock must have
    // been advanced that much further; at() throws if it was not.
    for (std::size_t i = from; i < to; ++i) left.push_back(out.at(2 * (i + late)));
    return left;
  }

  static bool Playing(LPDIRECTSOUNDBUFFER buffer) {
    DWORD status = 0;
    EXPECT_EQ(buffer->GetStatus(&status), DS_OK);
    return (status & DSBSTATUS_PLAYING) != 0;
  }

  // Declared before backend_, so the clock is in place when the constructor installs the memory
  // device.
  ManualClock clock_{0};
  MemoryDirectSound& backend_;
  LPDIRECTSOUND device_ = nullptr;
  std::vector<LPDIRECTSOUNDBUFFER> buffers_;
};
