/*
 * Implements the sound device and its buffers as thin, checked calls over one mixer. Nearly every
 * public call builds a HostCall first, so the host can guard, log or refuse it before any mixer or
 * buffer state is touched; then arguments are checked, state changes, and the outcome goes back to
 * the host when the HostCall dies. A buffer owns one voice and keeps the settings the program gave
 * it, passing them on to that voice. Devices and buffers are reference counted and delete
 * themselves, and a device outlives its last buffer. Allocating and freeing samples is kept
 * outside the host call.
 */
#include "platform/dsound/mixer_device.h"

#include <algorithm>
#include <new>
#include <utility>

namespace {

// One call as the host sees it: begun on construction, ended with its result on destruction.
class HostCall {
 public:
  // The host's answer becomes the initial result, so a method that is not refused and never calls
  // Return reports DS_OK. The operation name is kept as a pointer, so it must outlive the call;
  // string literals do.
  HostCall(SoundHost& host, const char* operation, int object, bool canFail = true)
      : host_(host), operation_(operation), object_(object), result_(host.BeginCall(operation, object, canFail)) {}
  ~HostCall() { host_.EndCall(operation_, object_, value_, result_); }
  HostCall(const HostCall&) = delete;
  HostCall& operator=(const HostCall&) = delete;

  bool Refused() const { return result_ != DS_OK; }
  HRESULT Result() const { return result_; }
  // Every failure found after the call has begun must leave through here; a bare return of an
  // error code would reach the program while the host is told DS_OK.
  HRESULT Return(HRESULT result) {
    result_ = result;
    return result;
  }
  void SetValue(std::int64_t value) { value_ = value; }

 private:
  SoundHost& host_;
  const char* operation_;
  int object_;
  std::int64_t value_ = 0;
  HRESULT result_;
};

// The only creation flags accepted. Each one also unlocks the matching getter and setter later on.
constexpr DWORD kControls = DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;

// Checks the size, flags and format pointer before it reads the format, so a malformed description
// gives DSERR_INVALIDPARAM and only a readable but unusable format gives DSERR_BADFORMAT.
HRESULT CheckDescription(const DSBUFFERDESC& description) {
  if (description.dwSize != DSBUFFERDESC_SIZE || (description.dwFlags & ~kControls) != 0 ||
      description.dwBufferBytes < DSBSIZE_MIN || description.dwBufferBytes > DSBSIZE_MAX ||
      description.lpwfxFormat == nullptr) {
    return DSERR_INVALIDPARAM;
  }
  const PCMWAVEFORMAT& f = *description.lpwfxFormat;
  const bool shape = (f.nChannels == 1 || f.nChannels == 2) && (f.wBitsPerSample == 8 || f.wBitsPerSample == 16);
  // The derived fields must agree with the basic ones: 16-bit stereo at 22050 Hz needs a block of
  // 2 * 16 / 8 = 4 bytes and 22050 * 4 = 88200 bytes per second.
  if (f.wFormatTag != WAVE_FORMAT_PCM || !shape || f.nBlockAlign != f.nChannels * f.wBitsPerSample / 8 ||
      f.nSamplesPerSec < DSBFREQUENCY_MIN || f.nSamplesPerSec > DSBFREQUENCY_MAX ||
      f.nAvgBytesPerSec != f.nSamplesPerSec * f.nBlockAlign) {
    return DSERR_BADFORMAT;
  }
  return DS_OK;
}

}  // namespace

// ---- device ----

MixerDirectSound::MixerDirectSound(DWORD rate, std::shared_ptr<SoundHost> host)
    : mixer_(rate), host_(std::move(host)), id_(host_->NewId()) {
  // Comes last because the host may start pulling sound from the mixer at once, as the SDL host
  // does.
  host_->DeviceMade(*this);
}

// The body runs before the members are destroyed, so the host can shut its output down while the
// mixer still exists.
MixerDirectSound::~MixerDirectSound() { host_->DeviceGone(*this); }

ULONG MixerDirectSound::AddRef() {
  HostCall call(*host_, "AddRef", id_, /*canFail=*/false);
  call.SetValue(++refs_);
  return refs_;
}

ULONG MixerDirectSound::Release() {
  ULONG left;
  {
    // The inner scope ends the host call before the device can be deleted; otherwise HostCall's
    // destructor would use a host that may have gone with the device.
    HostCall call(*host_, "Release", id_, /*canFail=*/false);
    left = --refs_;
    call.SetValue(left);
  }
  if (left == 0) DestroyWhenUnused();
  return left;
}

// Called from a buffer's destructor. The device may be deleted in here, so the caller must not
// touch it afterwards.
void MixerDirectSound::BufferGone() {
  --buffers_;
  DestroyWhenUnused();
}

// Either side can be the last to go: a device released with two buffers left has refs_ 0 and
// buffers_ 2, and is deleted when the second buffer goes.
void MixerDirectSound::DestroyWhenUnused() {
  if (refs_ == 0 && buffers_ == 0) delete this;
}

HRESULT MixerDirectSound::SetCooperativeLevel(HWND /*window*/, DWORD level) {
  HostCall call(*host_, "SetCooperativeLevel", id_);
  call.SetValue(level);
  if (call.Refused()) return call.Result();
  // The level is checked for range but not stored; any accepted level opens the way to
  // CreateSoundBuffer.
  if (level < DSSCL_NORMAL || level > DSSCL_WRITEPRIMARY) return call.Return(DSERR_INVALIDPARAM);
  levelSet_ = true;
  return DS_OK;
}

HRESULT MixerDirectSound::CreateSoundBuffer(LPCDSBUFFERDESC description, LPDIRECTSOUNDBUFFER* buffer,
                                            LPUNKNOWN outer) {
  // The samples (possibly megabytes, zero-filled) are allocated before the call and, on failure,
  // freed after it, so the audio thread is not held up by either; only a call that will succeed
  // allocates them.
  std::shared_ptr<SampleData> samples;
  bool outOfMemory = false;
  // Repeats the argument checks made below, since they decide here whether to allocate and there
  // which error to report.
  if (buffer != nullptr && description != nullptr && outer == nullptr && levelSet_ &&
      CheckDescription(*description) == DS_OK) {
    try {
      const PCMWAVEFORMAT& format = *description->lpwfxFormat;
      samples = std::make_shared<SampleData>(format.nChannels, format.wBitsPerSample, description->dwBufferBytes);
    } catch (const std::bad_alloc&) {
      // Only noted for now: the host has not seen the call yet, and its refusal takes precedence
      // over running out of memory.
      outOfMemory = true;
    }
  }
  HostCall call(*host_, "CreateSoundBuffer", id_);
  // Cleared before anything can fail, so the program never finds a stale pointer after an error.
  if (buffer != nullptr) *buffer = nullptr;
  if (call.Refused()) return call.Result();
  if (buffer == nullptr || description == nullptr) return call.Return(DSERR_INVALIDPARAM);
  if (outer != nullptr) return call.Return(DSERR_NOAGGREGATION);
  if (!levelSet_) return call.Return(DSERR_PRIOLEVELNEEDED);
  if (HRESULT hr = CheckDescription(*description); hr != DS_OK) return call.Return(hr);
  if (outOfMemory) return call.Return(DSERR_OUTOFMEMORY);
  MixerSoundBuffer* made;
  try {
    made = new MixerSoundBuffer(*this, *description, std::move(samples));
  } catch (const std::bad_alloc&) {
    return call.Return(DSERR_OUTOFMEMORY);
  }
  call.SetValue(made->Id());
  *buffer = made;
  return DS_OK;
}

HRESULT MixerDirectSound::DuplicateSoundBuffer(LPDIRECTSOUNDBUFFER original, LPDIRECTSOUNDBUFFER* duplicate) {
  HostCall call(*host_, "DuplicateSoundBuffer", id_);
  if (duplicate != nullptr) *duplicate = nullptr;
  if (call.Refused()) return call.Result();
  // The cast yields null both for a null pointer and for a buffer of some other class, so one test
  // covers both. A buffer of another device is turned down too.
  auto* source = dynamic_cast<MixerSoundBuffer*>(original);
  if (duplicate == nullptr || source == nullptr || &source->Device() != this) {
    return call.Return(DSERR_INVALIDPARAM);
  }
  MixerSoundBuffer* made;
  try {
    made = new MixerSoundBuffer(*this, *source);
  } catch (const std::bad_alloc&) {
    return call.Return(DSERR_OUTOFMEMORY);
  }
  call.SetValue(made->Id());
  *duplicate = made;
  return DS_OK;
}

// ---- buffer ----

MixerSoundBuffer::MixerSoundBuffer(MixerDirectSound& device, const DSBUFFERDESC& description,
                                   std::shared_ptr<SampleData> samples)
    : device_(device),
      id_(device.Host().NewId()),
      originalId_(id_),
      flags_(description.dwFlags),
      format_(*description.lpwfxFormat),
      voice_(std::move(samples), device.GetMixer().Rate()),
      frequency_(format_.nSamplesPerSec) {
  // The voice works at the device's rate, so it has to be told the sound's own rate before it
  // plays. Level and pan stay at their defaults, full volume and centre.
  voice_.SetFrequency(frequency_);
  ++device_.buffers_;
  device_.Host().BufferMade(*this);
}

// Copies the settings but not the play position, playing state, lock or reference count. The
// original's id is passed along unchanged, so duplicating buffer 3, itself a duplicate of 2, gives
// a buffer whose original is 2.
MixerSoundBuffer::MixerSoundBuffer(MixerDirectSound& device, const MixerSoundBuffer& original)
    : device_(device),
      id_(device.Host().NewId()),
      originalId_(original.originalId_),
      flags_(original.flags_),
      format_(original.format_),
      voice_(original.voice_.SharedSamples(), device.GetMixer().Rate()),
      volume_(original.volume_),
      pan_(original.pan_),
      frequency_(original.frequency_) {
  voice_.SetLevel(volume_, pan_);
  voice_.SetFrequency(frequency_);
  ++device_.buffers_;
  device_.Host().BufferMade(*this);
}

MixerSoundBuffer::~MixerSoundBuffer() {
  // The host is told first, because the next line may delete the device through which the host is
  // reached.
  device_.Host().BufferGone(*this);
  device_.BufferGone();
}

ULONG MixerSoundBuffer::AddRef() {
  HostCall call(device_.Host(), "AddRef", id_, /*canFail=*/false);
  call.SetValue(++refs_);
  return refs_;
}

ULONG MixerSoundBuffer::Release() {
  ULONG left;
  {
    HostCall call(device_.Host(), "Release", id_, /*canFail=*/false);
    left = --refs_;
    call.SetValue(left);
    // The mixer keeps plain pointers to playing voices, so the voice must leave its list before
    // the buffer is deleted, and inside the call so that no mix is running meanwhile.
    if (left == 0) device_.GetMixer().Stop(voice_);
  }
  // Freeing the samples happens outside the call, so the audio thread is not held up by it.
  if (left == 0) delete this;
  return left;
}

HRESULT MixerSoundBuffer::GetFormat(PCMWAVEFORMAT* format, DWORD sizeAllocated, DWORD* sizeWritten) {
  HostCall call(device_.Host(), "GetFormat", id_);
  if (call.Refused()) return call.Result();
  // A null format is a question about size only, and then sizeWritten is the sole output and must
  // be given.
  if (format == nullptr) {
    if (sizeWritten == nullptr) return call.Return(DSERR_INVALIDPARAM);
    *sizeWritten = sizeof(PCMWAVEFORMAT);
    return DS_OK;
  }
  if (sizeAllocated < sizeof(PCMWAVEFORMAT)) return call.Return(DSERR_INVALIDPARAM);
  *format = format_;
  if (sizeWritten != nullptr) *sizeWritten = sizeof(PCMWAVEFORMAT);
  return DS_OK;
}

HRESULT MixerSoundBuffer::GetFrequency(DWORD* frequency) {
  HostCall call(device_.Host(), "GetFrequency", id_);
  if (call.Refused()) return call.Result();
  if (frequency == nullptr) return call.Return(DSERR_INVALIDPARAM);
  // A setting can be read only if its control flag was given at creation. The getters check the
  // pointer before this, while the setters check the control before the range.
  if ((flags_ & DSBCAPS_CTRLFREQUENCY) == 0) return call.Return(DSERR_CONTROLUNAVAIL);
  *frequency = frequency_;
  return DS_OK;
}

HRESULT MixerSoundBuffer::GetPan(LONG* pan) {
  HostCall call(device_.Host(), "GetPan", id_);
  if (call.Refused()) return call.Result();
  if (pan == nullptr) return call.Return(DSERR_INVALIDPARAM);
  if ((flags_ & DSBCAPS_CTRLPAN) == 0) return call.Return(DSERR_CONTROLUNAVAIL);
  *pan = pan_;
  return DS_OK;
}

HRESULT MixerSoundBuffer::GetVolume(LONG* volume) {
  HostCall call(device_.Host(), "GetVolume", id_);
  if (call.Refused()) return call.Result();
  if (volume == nullptr) return call.Return(DSERR_INVALIDPARAM);
  if ((flags_ & DSBCAPS_CTRLVOLUME) == 0) return call.Return(DSERR_CONTROLUNAVAIL);
  *volume = volume_;
  return DS_OK;
}

HRESULT MixerSoundBuffer::SetFrequency(DWORD frequency) {
  HostCall call(device_.Host(), "SetFrequency", id_);
  call.SetValue(frequency);
  if (call.Refused()) return call.Result();
  if ((flags_ & DSBCAPS_CTRLFREQUENCY) == 0) return call.Return(DSERR_CONTROLUNAVAIL);
  if (frequency < DSBFREQUENCY_MIN || frequency > DSBFREQUENCY_MAX) return call.Return(DSERR_INVALIDPARAM);
  // Kept beside the voice, which stores only a derived step, so that GetFrequency returns exactly
  // what was set.
  frequency_ = frequency;
  voice_.SetFrequency(frequency);
  return DS_OK;
}

HRESULT MixerSoundBuffer::SetPan(LONG pan) {
  HostCall call(device_.Host(), "SetPan", id_);
  call.SetValue(pan);
  if (call.Refused()) return call.Result();
  if ((flags_ & DSBCAPS_CTRLPAN) == 0) return call.Return(DSERR_CONTROLUNAVAIL);
  if (pan < DSBPAN_LEFT || pan > DSBPAN_RIGHT) return call.Return(DSERR_INVALIDPARAM);
  pan_ = pan;
  // Volume and pan go to the voice together, since both shape its left and right gains; changing
  // one has to pass the other along.
  voice_.SetLevel(volume_, pan_);
  return DS_OK;
}

HRESULT MixerSoundBuffer::SetVolume(LONG volume) {
  HostCall call(device_.Host(), "SetVolume", id_);
  call.SetValue(volume);
  if (call.Refused()) return call.Result();
  if ((flags_ & DSBCAPS_CTRLVOLUME) == 0) return call.Return(DSERR_CONTROLUNAVAIL);
  if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) return call.Return(DSERR_INVALIDPARAM);
  volume_ = volume;
  voice_.SetLevel(volume_, pan_);
  return DS_OK;
}

// Looping is reported only together with playing, so a stopped voice reads as 0 whatever its loop
// flag holds.
HRESULT MixerSoundBuffer::GetStatus(DWORD* status) {
  HostCall call(device_.Host(), "GetStatus", id_);
  if (call.Refused()) return call.Result();
  if (status == nullptr) return call.Return(DSERR_INVALIDPARAM);
  *status = voice_.Playing() ? (DSBSTATUS_PLAYING | (voice_.Looping() ? DSBSTATUS_LOOPING : 0)) : 0;
  return DS_OK;
}

HRESULT MixerSoundBuffer::Play(DWORD reserved1, DWORD priority, DWORD flags) {
  HostCall call(device_.Host(), "Play", id_);
  call.SetValue(flags);
  if (call.Refused()) return call.Result();
  if (reserved1 != 0 || priority != 0 || (flags & ~DSBPLAY_LOOPING) != 0) {
    return call.Return(DSERR_INVALIDPARAM);
  }
  // Does not rewind: a stopped voice goes on from where it stands, and a playing one only takes
  // the new loop flag.
  device_.GetMixer().Start(voice_, (flags & DSBPLAY_LOOPING) != 0);
  return DS_OK;
}

HRESULT MixerSoundBuffer::Stop() {
  HostCall call(device_.Host(), "Stop", id_);
  if (call.Refused()) return call.Result();
  device_.GetMixer().Stop(voice_);
  return DS_OK;
}

// Gives direct access to the samples, treated as a ring. In a buffer of 1000 bytes, 300 bytes from
// offset 900 come back as 100 bytes at the end and 200 at the beginning.
HRESULT MixerSoundBuffer::Lock(DWORD offset, DWORD bytes, LPVOID* first, DWORD* firstBytes, LPVOID* second,
                               DWORD* secondBytes, DWORD flags) {
  HostCall call(device_.Host(), "Lock", id_);
  call.SetValue(bytes);
  if (call.Refused()) return call.Result();
  if (first == nullptr || firstBytes == nullptr ||
      (flags & ~(DSBLOCK_FROMWRITECURSOR | DSBLOCK_ENTIREBUFFER)) != 0) {
    return call.Return(DSERR_INVALIDPARAM);
  }
  // The flag belongs to this buffer object, so a duplicate can hold its own lock on the same
  // samples.
  if (locked_) return call.Return(DSERR_INVALIDCALL);
  // The sample memory is shared with the original and every duplicate; it never moves.
  auto& memory = voice_.Samples().bytes;
  const auto size = static_cast<DWORD>(memory.size());
  // The voice's own position serves as the write cursor and offset is then ignored. Frame 100 of
  // 16-bit stereo is byte 400.
  const DWORD start = (flags & DSBLOCK_FROMWRITECURSOR) != 0 ? voice_.Frame() * voice_.Samples().blockAlign : offset;
  if ((flags & DSBLOCK_ENTIREBUFFER) != 0) bytes = size;
  // With start below size the subtraction that follows cannot wrap below zero, and with bytes at
  // most size the second part ends no later than where the first begins.
  if (start >= size || bytes == 0 || bytes > size) return call.Return(DSERR_INVALIDPARAM);
  const DWORD firstLength = std::min(bytes, size - start);
  const DWORD secondLength = bytes - firstLength;
  // A region that wraps needs somewhere to report its second part; this is checked before any lock
  // state changes, so a refused call leaves the buffer unlocked.
  if (secondLength > 0 && (second == nullptr || secondBytes == nullptr)) return call.Return(DSERR_INVALIDPARAM);
  lockedFirst_ = memory.data() + start;
  lockedFirstBytes_ = firstLength;
  lockedSecond_ = secondLength > 0 ? memory.data() : nullptr;
  lockedSecondBytes_ = secondLength;
  locked_ = true;
  *first = lockedFirst_;
  *firstBytes = lockedFirstBytes_;
  if (second != nullptr) *second = lockedSecond_;
  if (secondBytes != nullptr) *secondBytes = lockedSecondBytes_;
  return DS_OK;
}

HRESULT MixerSoundBuffer::Unlock(LPVOID first, DWORD firstBytes, LPVOID second, DWORD secondBytes) {
  HostCall call(device_.Host(), "Unlock", id_);
  if (call.Refused()) return call.Result();
  if (!locked_) return call.Return(DSERR_INVALIDCALL);
  // All four values must match what Lock handed out, including null and 0 for a region that did
  // not wrap. A mismatch leaves the buffer locked, so the program can try again.
  if (first != lockedFirst_ || firstBytes != lockedFirstBytes_ || second != lockedSecond_ ||
      secondBytes != lockedSecondBytes_) {
    return call.Return(DSERR_INVALIDPARAM);
  }
  locked_ = false;
  return DS_OK;
}
