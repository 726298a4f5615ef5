#include "platform/gdi/display_caps.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/win/strings.h"

namespace {
struct InformationContext : HDC__ {};

DisplayDevice g_device = DisplayDevice::kTrueColour;

std::vector<std::unique_ptr<InformationContext>>& Contexts() {
  static std::vector<std::unique_ptr<InformationContext>> contexts;
  return contexts;
}

bool IsContext(HDC dc) {
  const auto& all = Contexts();
  return std::any_of(all.begin(), all.end(), [dc](const auto& c) { return c.get() == dc; });
}
}  // namespace

void SetDisplayDevice(DisplayDevice device) { g_device = device; }
DisplayDevice GetDisplayDevice() { return g_device; }

HDC CreateICA(LPCSTR driver, LPCSTR, LPCSTR, const void*) {
  if (driver == nullptr || lstrcmpiA(driver, "DISPLAY") != 0) return nullptr;
  Contexts().push_back(std::make_unique<InformationContext>());
  return Contexts().back().get();
}

BOOL DeleteDC(HDC dc) {
  auto& all = Contexts();
  auto it = std::find_if(all.begin(), all.end(), [dc](const auto& c) { return c.get() == dc; });
  if (it == all.end()) return FALSE;
  all.erase(it);
  return TRUE;
}

int GetDeviceCaps(HDC dc, int index) {
  if (!IsContext(dc)) return 0;
  const bool palette = g_device == DisplayDevice::kPalette256;
  switch (index) {
    case BITSPIXEL: return palette ? 8 : 32;
    case RASTERCAPS: return palette ? RC_PALETTE : 0;
    case SIZEPALETTE: return palette ? 256 : 0;
    case NUMRESERVED: return palette ? 20 : 0;
    default: return 0;
  }
}
