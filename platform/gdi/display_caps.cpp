/*
 * Makes, deletes and answers questions about the contexts of the display, and keeps its kind in
 * one variable for the whole program. CreateICA, CreateDCA and CreateCompatibleDC go through Make,
 * which registers the context in the live list and logs it; DeleteDC takes it out again. Since the
 * display kind is not stored in the contexts, SetDisplayDevice also changes what GetDeviceCaps
 * answers for contexts made earlier.
 */
#include "platform/gdi/display_caps.h"

#include "platform/gdi/call_log.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/palette.h"
#include "platform/gdi/screen_target.h"
#include "platform/win/strings.h"

namespace {

DisplayDevice g_device = DisplayDevice::kTrueColour;

struct DisplayContext : gdi::DeviceContext {
  std::unique_ptr<gdi::DrawTarget> Target() override {
    return kind == gdi::ContextKind::kDisplay ? gdi::WholeScreen() : nullptr;
  }
};

bool IsDisplay(LPCSTR driver) { return driver != nullptr && lstrcmpiA(driver, "DISPLAY") == 0; }

HDC Make(gdi::ContextKind kind, const char* operation) {
  auto context = std::make_unique<DisplayContext>();
  // Must be set before AddContext, which reads the kind to decide whether the context gets the
  // stock bitmap.
  context->kind = kind;
  HDC made = &gdi::AddContext(std::move(context));
  gdi::Log(operation, "", gdi::Name(made));
  return made;
}

}  // namespace

void SetDisplayDevice(DisplayDevice device) {
  g_device = device;
  ResetSystemPalette();
}

DisplayDevice GetDisplayDevice() { return g_device; }

HDC CreateICA(LPCSTR driver, LPCSTR, LPCSTR, const void*) {
  return IsDisplay(driver) ? Make(gdi::ContextKind::kInformation, "CreateICA") : nullptr;
}

HDC CreateDCA(LPCSTR driver, LPCSTR, LPCSTR, const void*) {
  return IsDisplay(driver) ? Make(gdi::ContextKind::kDisplay, "CreateDCA") : nullptr;
}

HDC CreateCompatibleDC(HDC dc) {
  if (dc != nullptr && gdi::LiveContext(dc) == nullptr) return nullptr;
  return Make(gdi::ContextKind::kMemory, "CreateCompatibleDC");
}

BOOL DeleteDC(HDC dc) {
  gdi::DeviceContext* context = gdi::LiveContext(dc);
  const bool deletable = context != nullptr && context->kind != gdi::ContextKind::kWindow &&
                         context->kind != gdi::ContextKind::kScreen;
  // Logged before the removal, because afterwards the handle is no longer in the live list and its
  // name would be "?".
  gdi::Log("DeleteDC", gdi::Name(dc), deletable ? "1" : "0");
  if (!deletable) return FALSE;
  gdi::RemoveContext(context);
  return TRUE;
}

int GetDeviceCaps(HDC dc, int index) {
  if (gdi::LiveContext(dc) == nullptr) return 0;
  const bool palette = g_device == DisplayDevice::kPalette256;
  switch (index) {
    case BITSPIXEL: return palette ? 8 : 32;
    case RASTERCAPS: return palette ? RC_PALETTE : 0;
    case SIZEPALETTE: return palette ? 256 : 0;
    case NUMRESERVED: return palette ? 20 : 0;
    default: return 0;
  }
}
