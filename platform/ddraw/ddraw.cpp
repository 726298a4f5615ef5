#include "platform/ddraw/ddraw.h"

#include "platform/ddraw/backend.h"

namespace {

DirectDrawFactory& Factory() {
  static DirectDrawFactory factory;
  return factory;
}

}  // namespace

void SetDirectDrawFactory(DirectDrawFactory factory) { Factory() = std::move(factory); }

HRESULT DirectDrawCreate(LPGUID driver, LPDIRECTDRAW* out, LPUNKNOWN outer) {
  if (out == nullptr) return DDERR_INVALIDPARAMS;
  *out = nullptr;
  if (outer != nullptr) return DDERR_INVALIDPARAMS;
  // Only the default display exists, so any named driver is one we do not have.
  if (driver != nullptr || !Factory()) return DDERR_NODIRECTDRAWHW;
  return Factory()(out);
}
