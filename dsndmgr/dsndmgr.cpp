/*
 * Owns the sound device, the loaded sounds and the changes running on them. Create opens the
 * device and sets enabled_, which the other operations test before they touch it. LoadWave checks
 * a resource, has CreateSound make and link the sound, then copies the samples in. Update is to be
 * called regularly: it passes the time to the changes and deletes the finished ones. A sound's
 * changes go before its buffer, and the sounds before the device.
 */
#include "dsndmgr/dsndmgr.h"

#include <new>

#include "dsndmgr/dscheck.h"
#include "dsndmgr/scales.h"
#include "platform/win/clock.h"
#include "platform/win/resources.h"

namespace {

// The canonical WAVE file: a 44-byte header of fixed layout, then the samples.
constexpr DWORD kWaveHeaderBytes = 44;
constexpr DWORD kChannelsOffset = 22;
constexpr DWORD kSamplesPerSecOffset = 24;
constexpr DWORD kBlockAlignOffset = 32;
constexpr DWORD kBitsPerSampleOffset = 34;
constexpr DWORD kDataBytesOffset = 40;

// The low byte comes first: 0x44 then 0xAC gives 0xAC44, which is 44100. Reading byte by byte
// works at any alignment.
WORD ReadWord(const BYTE* bytes, DWORD offset) {
  return static_cast<WORD>(bytes[offset] | (bytes[offset + 1] << 8));
}

DWORD ReadDword(const BYTE* bytes, DWORD offset) {
  return static_cast<DWORD>(ReadWord(bytes, offset)) |
         (static_cast<DWORD>(ReadWord(bytes, offset + 2)) << 16);
}

}  // namespace

DirectSoundMgr::DirectSoundMgr() { FillVolumeTable(); }

DirectSoundMgr::~DirectSoundMgr() {
  // Shutdown has to run in the body, while sounds_ and changes_ still exist, because releasing a
  // sound uses both lists.
  if (enabled_) Shutdown();
}

BOOL DirectSoundMgr::Create(HWND window, DWORD cooperativeLevel) {
  // No device is an ordinary outcome (sound simply stays off), so it is not reported.
  if (DirectSoundCreate(nullptr, &device_, nullptr) != DS_OK) {
    device_ = nullptr;
    return FALSE;
  }
  if (!DsCallOk(device_->SetCooperativeLevel(window, cooperativeLevel), __LINE__)) {
    device_->Release();
    device_ = nullptr;
    return FALSE;
  }
  lastUpdate_ = 0;
  // Set last, so after a failed step the other methods still see the manager as disabled and leave
  // the null device_ alone.
  enabled_ = TRUE;
  return TRUE;
}

CDirSound* DirectSoundMgr::LoadWave(const char* resourceName, int reserved) {
  if (!enabled_) return nullptr;
  HRSRC found = FindResourceA(nullptr, resourceName, "WAVE");
  if (!found) return nullptr;
  HGLOBAL loaded = LoadResource(nullptr, found);
  if (!loaded) return nullptr;
  const auto* bytes = static_cast<const BYTE*>(LockResource(loaded));
  if (!bytes) {
    FreeResource(loaded);
    return nullptr;
  }
  // The header is read at fixed offsets, so a resource too short for it, or one whose samples
  // would run past its end, is refused rather than read beyond.
  const DWORD size = SizeofResource(nullptr, found);
  // The size is tested first, which keeps the read at offset 40 inside the resource and the
  // subtraction from wrapping. A resource of 1044 bytes may declare at most 1000 bytes of samples.
  if (size < kWaveHeaderBytes ||
      ReadDword(bytes, kDataBytesOffset) > size - kWaveHeaderBytes) {
    FreeResource(loaded);
    return nullptr;
  }
  const WORD channels = ReadWord(bytes, kChannelsOffset);
  const DWORD samplesPerSec = ReadDword(bytes, kSamplesPerSecOffset);
  const WORD blockAlign = ReadWord(bytes, kBlockAlignOffset);
  const WORD bitsPerSample = ReadWord(bytes, kBitsPerSampleOffset);
  const DWORD dataBytes = ReadDword(bytes, kDataBytesOffset);

  CDirSound* sound = CreateSound(dataBytes, samplesPerSec, bitsPerSample, blockAlign,
                                 channels > 1 ? TRUE : FALSE, reserved);
  if (!sound) {
    FreeResource(loaded);
    return nullptr;
  }
  const BOOL copied = sound->CopyData(bytes + kWaveHeaderBytes, dataBytes);
  // The samples now sit in the device buffer, so the resource is let go whether or not the copy
  // worked.
  FreeResource(loaded);
  if (!copied) {
    // The sound is already linked into sounds_ and holds a device buffer, so it has to be released
    // in full, not just deleted.
    ReleaseSound(sound);
    return nullptr;
  }
  return sound;
}

CDirSound* DirectSoundMgr::CreateSound(DWORD dataBytes, DWORD samplesPerSec, WORD bitsPerSample,
                                       WORD blockAlign, BOOL stereo, int /*reserved*/) {
  if (!enabled_) return nullptr;
  PCMWAVEFORMAT format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = stereo ? 2 : 1;
  format.nSamplesPerSec = samplesPerSec;
  // For 16-bit stereo at 22050 Hz the block is 4 bytes, which gives 88200 bytes per second.
  format.nAvgBytesPerSec = samplesPerSec * blockAlign;
  format.nBlockAlign = blockAlign;
  format.wBitsPerSample = bitsPerSample;

  DSBUFFERDESC description{};
  description.dwSize = DSBUFFERDESC_SIZE;
  description.dwFlags = DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;
  description.dwBufferBytes = dataBytes;
  description.dwReserved = 0;
  description.lpwfxFormat = &format;

  LPDIRECTSOUNDBUFFER buffer = nullptr;
  if (!DsCallOk(device_->CreateSoundBuffer(&description, &buffer, nullptr), __LINE__)) {
    return nullptr;
  }
  auto* sound = new (std::nothrow) CDirSound(buffer, this);
  if (!sound) {
    // No sound object exists to take over the buffer, so it is released here.
    buffer->Release();
    return nullptr;
  }
  sounds_.AddHead(sound);
  return sound;
}

void DirectSoundMgr::ReleaseSound(CDirSound* sound) {
  if (!enabled_) return;
  // Comes first because a change keeps a pointer to its sound, and the next Update would use it
  // after the delete. The pointer passed in is dead when this method returns, unless the manager
  // was disabled.
  RemoveChanges(sound, CSoundChange::kAnyKind);
  sound->ReleaseBuffer();
  sounds_.Remove(sound);
  // The destructor releases the duplicates after the sound's own buffer.
  delete sound;
}

void DirectSoundMgr::StopAll() {
  if (!enabled_) return;
  for (CDirListNode* node = sounds_.Head(); node; node = node->Next()) {
    auto* sound = static_cast<CDirSound*>(node);
    sound->Stop();
    sound->StopDups();
  }
}

void DirectSoundMgr::Shutdown() {
  // enabled_ must stay TRUE until the loop is done: ReleaseSound does nothing while disabled, so
  // the list would never become empty. A second call finds the flag cleared and releases nothing
  // twice.
  if (enabled_) {
    while (!sounds_.IsEmpty()) ReleaseSound(static_cast<CDirSound*>(sounds_.Head()));
    device_->Release();
    device_ = nullptr;
  }
  enabled_ = FALSE;
}

// FALSE means disabled or no change to move on. A repeated call within the same millisecond
// returns TRUE without looking at the list, and so does the pass that removes the last change.
BOOL DirectSoundMgr::Update() {
  if (!enabled_) return FALSE;
  const DWORD now = timeGetTime();
  // Several frames within one millisecond make one step. The clock only runs forward, so any other
  // reading is later, also once the 32-bit counter has wrapped round.
  if (now == lastUpdate_) return TRUE;
  lastUpdate_ = now;
  if (changes_.IsEmpty()) return FALSE;
  CDirListNode* node = changes_.Head();
  while (node) {
    // Taken before the update, since the node may be deleted below.
    CDirListNode* next = node->Next();
    auto* change = static_cast<CSoundChange*>(node);
    if (!change->Update(now)) {
      changes_.Remove(change);
      delete change;
    }
    node = next;
  }
  return TRUE;
}

// Goes through the whole list, as several changes may match. Only changes on exactly this object
// match: those on a sound's duplicates stay until DestroyDup removes them.
void DirectSoundMgr::RemoveChanges(CDirSoundBuffer* sound, int kind) {
  CDirListNode* node = changes_.Head();
  while (node) {
    CDirListNode* next = node->Next();
    auto* change = static_cast<CSoundChange*>(node);
    if (change->Sound() == sound && (kind == CSoundChange::kAnyKind || change->Kind() == kind)) {
      changes_.Remove(change);
      delete change;
    }
    node = next;
  }
}
