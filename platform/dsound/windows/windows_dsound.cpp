#include "platform/dsound/windows/windows_dsound.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <utility>

#include "platform/dsound/backend.h"
#include "platform/dsound/mixer_device.h"
#include "platform/dsound/windows/session_sound_lock.h"
#include "platform/dsound/windows/wave_out.h"

namespace {

constexpr int kRate = 44100;

// One open output. Its thread mixes with the lock held; the program's calls take the same lock
// for as long as the call itself, so they never overlap a mix.
class WaveOutHost final : public SoundHost {
 public:
  WaveOutHost() = default;
  WaveOutHost(const WaveOutHost&) = delete;
  WaveOutHost& operator=(const WaveOutHost&) = delete;

  // Opens the default output; false when there is none, or another saver of the session plays.
  bool Open(const std::function<bool()>& drawsIntoPreview) {
    // A preview stays silent, and must not take the session's sound from the saver itself.
    if ((drawsIntoPreview && drawsIntoPreview()) || !lock_.Take()) return false;
    output_ = WaveOut::Open(kRate, [this](std::int16_t* out, std::size_t frames) { Feed(out, frames); });
    return output_ != nullptr;
  }

  void DeviceMade(MixerDirectSound& device) override {
    std::lock_guard<std::mutex> hold(mixing_);
    mixer_ = &device.GetMixer();
  }
  // Closing ends the output's thread, so the mixer may go right after. No call holds the lock
  // here: a device goes after its last call has ended.
  void DeviceGone(MixerDirectSound& /*device*/) override { output_.reset(); }

  HRESULT BeginCall(const char* /*operation*/, int /*object*/, bool /*canFail*/) override {
    mixing_.lock();
    return DS_OK;
  }
  void EndCall(const char* /*operation*/, int /*object*/, std::int64_t /*value*/, HRESULT /*result*/) override {
    mixing_.unlock();
  }

 private:
  // Until the device is made, the output plays silence.
  void Feed(std::int16_t* out, std::size_t frames) {
    std::lock_guard<std::mutex> hold(mixing_);
    if (mixer_ != nullptr) {
      mixer_->Mix(out, frames);
    } else {
      std::fill_n(out, frames * 2, std::int16_t{0});
    }
  }

  SessionSoundLock lock_;
  std::mutex mixing_;
  Mixer* mixer_ = nullptr;
  // Last, so that it goes first: its thread uses the members above.
  std::unique_ptr<WaveOut> output_;
};

HRESULT OpenDefaultOutput(const std::function<bool()>& drawsIntoPreview, LPDIRECTSOUND* out) {
  try {
    auto output = std::make_shared<WaveOutHost>();
    if (!output->Open(drawsIntoPreview)) return DSERR_NODRIVER;
    *out = new MixerDirectSound(static_cast<DWORD>(kRate), output);
  } catch (const std::bad_alloc&) {
    return DSERR_OUTOFMEMORY;
  }
  return DS_OK;
}

}  // namespace

void InstallWindowsDirectSound(std::function<bool()> drawsIntoPreview) {
  SetDirectSoundFactory([drawsIntoPreview = std::move(drawsIntoPreview)](LPDIRECTSOUND* out) {
    return OpenDefaultOutput(drawsIntoPreview, out);
  });
}
