#include "platform/dsound/dsound.h"

#include "platform/dsound/backend.h"

namespace {

DirectSoundFactory& Factory() {
  static DirectSoundFactory factory;
  return factory;
}

}  // namespace

void SetDirectSoundFactory(DirectSoundFactory factory) { Factory() = std::move(factory); }

HRESULT DirectSoundCreate(LPCGUID device, LPDIRECTSOUND* out, LPUNKNOWN outer) {
  if (out == nullptr) return DSERR_INVALIDPARAM;
  *out = nullptr;
  if (outer != nullptr) return DSERR_NOAGGREGATION;
  // Only the default output exists, so any named device is one we do not have.
  if (device != nullptr || !Factory()) return DSERR_NODRIVER;
  return Factory()(out);
}
