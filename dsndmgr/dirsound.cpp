/*
 * Plays a sound through duplicates of its device buffer. A play request takes a duplicate from
 * GetFreeDup, which searches dups_ from the head and moves its choice to the tail, so the list
 * stays in order of use. New duplicates are made from the sound's own buffer_, which must
 * therefore still be held at that time. The sound owns its duplicates and destroys them with
 * itself.
 */
#include "dsndmgr/dirsound.h"

#include <cstring>
#include <new>

#include "dsndmgr/dscheck.h"
#include "dsndmgr/dsndmgr.h"

CDirSoundDup::CDirSoundDup(CDirSound* owner, DirectSoundMgr* manager)
    : CDirSoundBuffer(owner->Buffer(), nullptr, manager), owner_(owner) {}

CDirSound::CDirSound(LPDIRECTSOUNDBUFFER buffer, DirectSoundMgr* manager)
    : CDirSoundBuffer(buffer, buffer, manager) {}

// DestroyDup unlinks the head each time, which is what ends the loop. It also calls the manager,
// so the manager must still be alive here.
CDirSound::~CDirSound() {
  while (!dups_.IsEmpty()) DestroyDup(static_cast<CDirSoundDup*>(dups_.Head()));
}

BOOL CDirSound::CopyData(const void* source, DWORD bytes) {
  if (!Enabled()) return FALSE;
  LPVOID first = nullptr;
  LPVOID second = nullptr;
  DWORD firstBytes = 0;
  DWORD secondBytes = 0;
  const HRESULT locked = buffer_->Lock(0, bytes, &first, &firstBytes, &second, &secondBytes, DSBLOCK_FROMWRITECURSOR);
  if (!DsCallOk(locked, __LINE__ - 1)) return FALSE;  // reported at the line of the call
  const auto* from = static_cast<const BYTE*>(source);
  std::memcpy(first, from, firstBytes);
  // The device buffer is circular, so the locked range can come back in two pieces. If 1000 bytes
  // arrive as 700 and 300, the second copy starts at source byte 700.
  if (secondBytes != 0) std::memcpy(second, from + firstBytes, secondBytes);
  return DsCallOk(buffer_->Unlock(first, firstBytes, second, secondBytes), __LINE__);
}

BOOL CDirSound::PlayDup() {
  CDirSoundDup* dup = GetFreeDup();
  return dup ? dup->Play() : FALSE;
}

BOOL CDirSound::PlayDup(int volumePercent, int panPercent, int pitchPercent, BOOL loop) {
  CDirSoundDup* dup = GetFreeDup();
  return dup ? dup->Play(volumePercent, panPercent, pitchPercent, loop) : FALSE;
}

void CDirSound::StopDups() {
  if (!Enabled()) return;
  for (CDirListNode* node = dups_.Head(); node; node = node->Next()) {
    static_cast<CDirSoundDup*>(node)->Stop();
  }
}

CDirSoundDup* CDirSound::GetFreeDup() {
  if (!Enabled()) return nullptr;
  CDirSoundDup* dup = nullptr;
  for (CDirListNode* node = dups_.Head(); node; node = node->Next()) {
    auto* candidate = static_cast<CDirSoundDup*>(node);
    // IsPlaying also returns FALSE when the status cannot be read, so such a duplicate counts as
    // idle.
    if (!candidate->IsPlaying()) {
      dup = candidate;
      break;
    }
  }
  if (dup) {
    // Whatever the last caller did to it, a reused duplicate starts from the sound as it was
    // loaded. Its loop flag stays as it was.
    dup->SetVolume(RecordedVolume());
    dup->SetPan(RecordedPan());
    dup->SetFrequency(RecordedFrequency());
  } else {
    dup = NewDup();
    if (!dup) return nullptr;
  }
  // NewDup links at the head, so a new duplicate needs this move to the tail as much as a reused
  // one does.
  dups_.Remove(dup);
  dups_.AddTail(dup);
  return dup;
}

CDirSoundDup* CDirSound::NewDup() {
  if (!Enabled()) return nullptr;
  // The object comes first because its constructor reads the settings from the owner's buffer. If
  // the duplication then fails, it has no buffer and is in no list, so deleting it is enough.
  auto* dup = new (std::nothrow) CDirSoundDup(this, Manager());
  if (!dup) return nullptr;
  LPDIRECTSOUNDBUFFER duplicate = nullptr;
  if (!DsCallOk(Manager()->device_->DuplicateSoundBuffer(buffer_, &duplicate), __LINE__)) {
    delete dup;
    return nullptr;
  }
  dup->buffer_ = duplicate;
  dups_.AddHead(dup);
  return dup;
}

void CDirSound::DestroyDup(CDirSoundDup* dup) {
  // A fade may have been started on the duplicate itself; it must not outlive it.
  Manager()->RemoveChanges(dup, CSoundChange::kAnyKind);
  // The destructor does not release the device buffer, so this must come before the delete.
  dup->ReleaseBuffer();
  dups_.Remove(dup);
  delete dup;
}
