// The sound device and its buffers, over one mixer. Both backends use these objects; a backend
// differs only in the host it gives them: how each call is wrapped (the SDL backend holds its
// audio device's lock for the call, the memory backend first renders up to the clock, logs the
// call and may fail it) and what happens when a device comes and goes.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/dsound/dsound.h"
#include "platform/dsound/mixer.h"

class MixerDirectSound;
class MixerSoundBuffer;

class SoundHost {
 public:
  virtual ~SoundHost() = default;

  // The id a new device or buffer is known by in the host's log; 0 when the host keeps none.
  virtual int NewId() { return 0; }
  virtual void DeviceMade(MixerDirectSound& /*device*/) {}
  virtual void DeviceGone(MixerDirectSound& /*device*/) {}
  virtual void BufferMade(MixerSoundBuffer& /*buffer*/) {}
  virtual void BufferGone(MixerSoundBuffer& /*buffer*/) {}

  // Wraps every call of a device or buffer, before it touches the mixer and after. A nonzero
  // result of BeginCall fails the call with that code; a call made with canFail false (AddRef and
  // Release) has no way to report failure, so BeginCall must return DS_OK for it. value is what
  // MemorySoundCall::value describes.
  virtual HRESULT BeginCall(const char* operation, int object, bool canFail) = 0;
  virtual void EndCall(const char* operation, int object, std::int64_t value, HRESULT result) = 0;
};

class MixerDirectSound final : public IDirectSound {
 public:
  MixerDirectSound(DWORD rate, std::shared_ptr<SoundHost> host);
  MixerDirectSound(const MixerDirectSound&) = delete;
  MixerDirectSound& operator=(const MixerDirectSound&) = delete;

  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT SetCooperativeLevel(HWND window, DWORD level) override;
  HRESULT CreateSoundBuffer(LPCDSBUFFERDESC description, LPDIRECTSOUNDBUFFER* buffer,
                            LPUNKNOWN outer) override;
  HRESULT DuplicateSoundBuffer(LPDIRECTSOUNDBUFFER original,
                               LPDIRECTSOUNDBUFFER* duplicate) override;

  int Id() const { return id_; }
  Mixer& GetMixer() { return mixer_; }
  SoundHost& Host() { return *host_; }

 private:
  friend class MixerSoundBuffer;
  ~MixerDirectSound() override;
  // Buffers keep their device: it goes when neither references nor buffers are left.
  void BufferGone();
  void DestroyWhenUnused();

  Mixer mixer_;
  std::shared_ptr<SoundHost> host_;
  int id_;
  ULONG refs_ = 1;
  int buffers_ = 0;
  bool levelSet_ = false;
};

class MixerSoundBuffer final : public IDirectSoundBuffer {
 public:
  // samples fit description's format and size; the caller allocates them outside the host call.
  MixerSoundBuffer(MixerDirectSound& device, const DSBUFFERDESC& description, std::shared_ptr<SampleData> samples);
  // A duplicate of original: the same samples, a voice of its own.
  MixerSoundBuffer(MixerDirectSound& device, const MixerSoundBuffer& original);
  MixerSoundBuffer(const MixerSoundBuffer&) = delete;
  MixerSoundBuffer& operator=(const MixerSoundBuffer&) = delete;

  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT GetFormat(PCMWAVEFORMAT* format, DWORD sizeAllocated, DWORD* sizeWritten) override;
  HRESULT GetFrequency(DWORD* frequency) override;
  HRESULT GetPan(LONG* pan) override;
  HRESULT GetVolume(LONG* volume) override;
  HRESULT SetFrequency(DWORD frequency) override;
  HRESULT SetPan(LONG pan) override;
  HRESULT SetVolume(LONG volume) override;
  HRESULT GetStatus(DWORD* status) override;
  HRESULT Play(DWORD reserved1, DWORD priority, DWORD flags) override;
  HRESULT Stop() override;
  HRESULT Lock(DWORD offset, DWORD bytes, LPVOID* first, DWORD* firstBytes, LPVOID* second,
               DWORD* secondBytes, DWORD flags) override;
  HRESULT Unlock(LPVOID first, DWORD firstBytes, LPVOID second, DWORD secondBytes) override;

  // For the host's inspection; read them only where the mixer is not running concurrently.
  int Id() const { return id_; }
  int OriginalId() const { return originalId_; }
  const MixerDirectSound& Device() const { return device_; }
  const PCMWAVEFORMAT& Format() const { return format_; }
  DWORD Bytes() const { return static_cast<DWORD>(voice_.Samples().bytes.size()); }
  DWORD Flags() const { return flags_; }
  LONG Volume() const { return volume_; }
  LONG Pan() const { return pan_; }
  DWORD Frequency() const { return frequency_; }
  bool Playing() const { return voice_.Playing(); }
  bool Looping() const { return voice_.Looping(); }

 private:
  ~MixerSoundBuffer() override;

  MixerDirectSound& device_;
  int id_;
  int originalId_;
  DWORD flags_;
  PCMWAVEFORMAT format_;
  Voice voice_;
  LONG volume_ = DSBVOLUME_MAX;
  LONG pan_ = DSBPAN_CENTER;
  DWORD frequency_;
  ULONG refs_ = 1;
  bool locked_ = false;
  LPVOID lockedFirst_ = nullptr;
  DWORD lockedFirstBytes_ = 0;
  LPVOID lockedSecond_ = nullptr;
  DWORD lockedSecondBytes_ = 0;
};
