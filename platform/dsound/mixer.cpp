#include "platform/dsound/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/dsound/dsound.h"
#include "platform/dsound/resampling_kernel.h"

namespace {

constexpr int kFractionBits = 32;

// Samples as floats: Raw is the stored value, Raw less kSilence times kScale the value in the
// 16-bit range, so that both formats mix at the same loudness. The kernel's weights sum to one,
// so the offset and the scale are taken out once per frame, not once per tap.
struct Unsigned8 {
  static constexpr float kSilence = 128.0f;
  static constexpr float kScale = 256.0f;
  static float Raw(const std::uint8_t* frames, std::size_t index) { return static_cast<float>(frames[index]); }
};
struct Signed16 {
  static constexpr float kSilence = 0.0f;
  static constexpr float kScale = 1.0f;
  static float Raw(const std::uint8_t* frames, std::size_t index) {
    std::int16_t value;
    std::memcpy(&value, frames + index * 2, sizeof value);
    return static_cast<float>(value);
  }
};

// The amplitude factor of a level in hundredths of a decibel; DSBVOLUME_MIN and below are silence.
float GainOf(LONG hundredthsDb) {
  if (hundredthsDb <= DSBVOLUME_MIN) return 0.0f;
  return static_cast<float>(std::pow(10.0, hundredthsDb / 2000.0));
}

}  // namespace

SampleData::SampleData(WORD channelCount, WORD bits, DWORD byteCount)
    : channels(channelCount),
      bitsPerSample(bits),
      blockAlign(static_cast<DWORD>(channelCount) * bits / 8),
      frames(byteCount / blockAlign),
      bytes(byteCount, static_cast<std::uint8_t>(bits == 8 ? 0x80 : 0x00)) {}

Voice::Voice(std::shared_ptr<SampleData> samples, DWORD deviceRate)
    : samples_(std::move(samples)), deviceRate_(deviceRate) {}

void Voice::SetLevel(LONG volume, LONG pan) {
  // Pan turns one side down by its amount: positive pan the left, negative pan the right.
  gainLeft_ = GainOf(volume - std::max<LONG>(pan, 0));
  gainRight_ = GainOf(volume + std::min<LONG>(pan, 0));
}

void Voice::SetFrequency(DWORD hz) {
  step_ = (static_cast<std::uint64_t>(hz) << kFractionBits) / deviceRate_;
}

template <typename Sample, int Channels>
bool Voice::Render(float* mix, std::size_t count) {
  constexpr int kTaps = ResamplingKernel::kTaps;
  static_assert(kTaps == 8, "the sum in pairs below adds eight products");
  const ResamplingKernel& kernel = ResamplingKernel::Get();
  const std::uint8_t* data = samples_->bytes.data();
  const std::uint32_t frames = samples_->frames;
  const std::uint64_t end = static_cast<std::uint64_t>(frames) << kFractionBits;
  const float left = gainLeft_;
  const float right = gainRight_;
  if (frames == 0) return false;  // nothing to play, and nothing to wrap round
  std::uint64_t position = position_;
  bool ended = false;
  for (std::size_t i = 0; i < count; ++i) {
    const auto frame = static_cast<std::int64_t>(position >> kFractionBits);
    const float* weights = kernel.At(static_cast<std::uint32_t>(position));
    const std::int64_t first = frame - ResamplingKernel::kTapsBefore;
    float sample[Channels] = {};
    if (first >= 0 && first + kTaps <= frames) {
      const std::size_t base = static_cast<std::size_t>(first) * Channels;
      // Products first, then a sum in pairs: the compiler makes both vector operations.
      for (int c = 0; c < Channels; ++c) {
        float p[kTaps];
        for (int tap = 0; tap < kTaps; ++tap) p[tap] = Sample::Raw(data, base + tap * Channels + c) * weights[tap];
        sample[c] = ((p[0] + p[4]) + (p[2] + p[6])) + ((p[1] + p[5]) + (p[3] + p[7]));
      }
    } else {
      // Near the ends the taps read round into the other end when looping, so the seam is as
      // smooth as the rest; a voice that plays once has silence before and after it.
      for (int tap = 0; tap < kTaps; ++tap) {
        std::int64_t index = first + tap;
        if (index < 0 || index >= frames) {
          if (!looping_) {
            for (int c = 0; c < Channels; ++c) sample[c] += Sample::kSilence * weights[tap];
            continue;
          }
          index = ((index % frames) + frames) % frames;
        }
        const std::size_t base = static_cast<std::size_t>(index) * Channels;
        for (int c = 0; c < Channels; ++c) sample[c] += Sample::Raw(data, base + c) * weights[tap];
      }
    }
    mix[2 * i] += (sample[0] - Sample::kSilence) * (Sample::kScale * left);
    mix[2 * i + 1] += (sample[Channels - 1] - Sample::kSilence) * (Sample::kScale * right);
    position += step_;
    if (position >= end) {
      if (!looping_) {
        ended = true;
        break;
      }
      position %= end;
    }
  }
  position_ = ended ? 0 : position;
  return !ended;
}

Mixer::Mixer(DWORD rate) : rate_(rate), limiter_(rate) {
  playing_.reserve(64);
  ResamplingKernel::Get();  // made here, never first in the audio callback
}

void Mixer::Start(Voice& voice, bool loop) {
  voice.looping_ = loop;
  if (voice.playing_) return;
  voice.playing_ = true;
  playing_.push_back(&voice);
}

void Mixer::Stop(Voice& voice) {
  if (!voice.playing_) return;
  voice.playing_ = false;
  auto it = std::find(playing_.begin(), playing_.end(), &voice);
  *it = playing_.back();
  playing_.pop_back();
}

void Mixer::Mix(std::int16_t* out, std::size_t frames) {
  while (frames > 0) {
    const std::size_t count = std::min(frames, kChunkFrames);
    std::fill_n(mix_.begin(), count * 2, 0.0f);
    for (std::size_t v = 0; v < playing_.size();) {
      Voice& voice = *playing_[v];
      const SampleData& samples = voice.Samples();
      bool goesOn;
      if (samples.bitsPerSample == 8) {
        goesOn = samples.channels == 1 ? voice.Render<Unsigned8, 1>(mix_.data(), count)
                                       : voice.Render<Unsigned8, 2>(mix_.data(), count);
      } else {
        goesOn = samples.channels == 1 ? voice.Render<Signed16, 1>(mix_.data(), count)
                                       : voice.Render<Signed16, 2>(mix_.data(), count);
      }
      if (goesOn) {
        ++v;
      } else {
        // Swap-remove keeps this allocation-free; the voice moved here is mixed next.
        voice.playing_ = false;
        playing_[v] = playing_.back();
        playing_.pop_back();
      }
    }
    limiter_.Process(mix_.data(), count);
    for (std::size_t i = 0; i < count * 2; ++i) {
      // The limiter keeps the mix under its ceiling; the clamp only makes the conversion safe.
      const float s = std::clamp(mix_[i], -32768.0f, 32767.0f);
      out[i] = static_cast<std::int16_t>(std::lrintf(s));
    }
    out += count * 2;
    frames -= count;
  }
}
