// The software mixer behind every sound device: voices over shared sample data, mixed into 16-bit
// stereo at the device's rate. Voices are resampled to their frequency through a windowed-sinc
// kernel, scaled by their volume and pan (hundredths of a decibel) and summed; a look-ahead
// limiter keeps the sum under full scale, so loud moments are turned down instead of clipped.
//
// The mixer does no locking of its own: whoever drives it (an audio thread, or the caller's own
// thread) makes sure that Mix and the changes to voices do not overlap. Mix never allocates.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/dsound/limiter.h"
#include "platform/win/wintypes.h"

// The samples of one buffer, shared by the buffer and its duplicates.
struct SampleData {
  SampleData(WORD channels, WORD bitsPerSample, DWORD bytes);

  WORD channels;       // 1 or 2
  WORD bitsPerSample;  // 8 (unsigned) or 16 (signed)
  DWORD blockAlign;    // bytes per frame
  DWORD frames;        // whole frames in bytes; a trailing partial frame is never played
  std::vector<std::uint8_t> bytes;
};

// One playing position over sample data with its own level, pan, frequency and loop flag.
class Voice {
 public:
  Voice(std::shared_ptr<SampleData> samples, DWORD deviceRate);

  const SampleData& Samples() const { return *samples_; }
  SampleData& Samples() { return *samples_; }
  std::shared_ptr<SampleData> SharedSamples() const { return samples_; }

  // Level and pan in hundredths of a decibel; the caller keeps them within the device's ranges.
  void SetLevel(LONG volume, LONG pan);
  void SetFrequency(DWORD hz);

  bool Playing() const { return playing_; }
  bool Looping() const { return looping_; }
  // The frame the voice stands at.
  DWORD Frame() const { return static_cast<DWORD>(position_ >> 32); }

 private:
  friend class Mixer;
  template <typename Sample, int Channels>
  bool Render(float* mix, std::size_t frames);

  std::shared_ptr<SampleData> samples_;
  DWORD deviceRate_;
  float gainLeft_ = 1.0f;
  float gainRight_ = 1.0f;
  std::uint64_t position_ = 0;  // frames, 32.32 fixed point
  std::uint64_t step_ = 0;      // frames per output frame, 32.32 fixed point
  bool playing_ = false;
  bool looping_ = false;
};

class Mixer {
 public:
  explicit Mixer(DWORD rate);

  DWORD Rate() const { return rate_; }

  // Starts a voice from where it stands, or changes only the loop flag of a playing one.
  void Start(Voice& voice, bool loop);
  // Stops a voice where it stands. A voice must be stopped before it is destroyed.
  void Stop(Voice& voice);

  // Mixes every playing voice into frames of interleaved 16-bit stereo (left first). A voice that
  // plays once stops at its end and stands at its beginning again. What a voice plays comes out
  // LatencyFrames() later, the limiter's look-ahead.
  void Mix(std::int16_t* out, std::size_t frames);
  std::size_t LatencyFrames() const { return Limiter::LatencyFrames(rate_); }

 private:
  static constexpr std::size_t kChunkFrames = 512;

  DWORD rate_;
  Limiter limiter_;
  std::vector<Voice*> playing_;
  std::array<float, kChunkFrames * 2> mix_{};
};
