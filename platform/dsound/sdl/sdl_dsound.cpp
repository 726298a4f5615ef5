#include "platform/dsound/sdl/sdl_dsound.h"

#include <SDL.h>

#include <memory>
#include <new>

#include "platform/dsound/backend.h"
#include "platform/dsound/mixer_device.h"
#include "platform/dsound/sdl/display_sound_lock.h"
#include "platform/win/sdl_window.h"

namespace {

// One open audio output. SDL calls Feed on its audio thread with the device lock held; the
// program's calls take the same lock for as long as the call itself, so they never overlap a mix.
class SdlOutput final : public SoundHost {
 public:
  SdlOutput() = default;
  SdlOutput(const SdlOutput&) = delete;
  SdlOutput& operator=(const SdlOutput&) = delete;
  ~SdlOutput() override {
    if (id_ != 0) SDL_CloseAudioDevice(id_);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // Opens the default output, paused until its device is made; 0 when there is none, else the
  // rate it runs at.
  int Open() {
    // A preview stays silent, and must not take the display's sound from the saver itself.
    if (SdlDrawsIntoPreview() || !lock_.Take()) return 0;
    initialised_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!initialised_) return 0;
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &SdlOutput::Feed;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // SDL converts format and channel count where the output differs; the rate we take as it is.
    id_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    return id_ != 0 ? obtained.freq : 0;
  }

  void DeviceMade(MixerDirectSound& device) override {
    mixer_ = &device.GetMixer();
    SDL_PauseAudioDevice(id_, 0);
  }
  // Closing waits for a running mix to end, so the mixer may go right after.
  void DeviceGone(MixerDirectSound& /*device*/) override {
    SDL_CloseAudioDevice(id_);
    id_ = 0;
  }

  HRESULT BeginCall(const char* /*operation*/, int /*object*/, bool /*canFail*/) override {
    SDL_LockAudioDevice(id_);
    return DS_OK;
  }
  void EndCall(const char* /*operation*/, int /*object*/, std::int64_t /*value*/, HRESULT /*result*/) override {
    SDL_UnlockAudioDevice(id_);
  }

 private:
  static void SDLCALL Feed(void* self, Uint8* stream, int length) {
    const auto frames = static_cast<std::size_t>(length) / (2 * sizeof(std::int16_t));
    static_cast<SdlOutput*>(self)->mixer_->Mix(reinterpret_cast<std::int16_t*>(stream), frames);
  }

  DisplaySoundLock lock_;
  bool initialised_ = false;
  SDL_AudioDeviceID id_ = 0;
  Mixer* mixer_ = nullptr;
};

HRESULT OpenDefaultOutput(LPDIRECTSOUND* out) {
  auto output = std::make_shared<SdlOutput>();
  const int rate = output->Open();
  if (rate <= 0) return DSERR_NODRIVER;
  try {
    *out = new MixerDirectSound(static_cast<DWORD>(rate), output);
  } catch (const std::bad_alloc&) {
    return DSERR_OUTOFMEMORY;
  }
  return DS_OK;
}

}  // namespace

void InstallSdlDirectSound() { SetDirectSoundFactory(&OpenDefaultOutput); }
