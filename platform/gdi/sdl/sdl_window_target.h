// Drawing on an SDL window. Only the drawing layer's own sources include this.
#pragma once

#include <memory>

#include "platform/gdi/device_context.h"

namespace gdi {

// A target on the window's SDL window, which shows what was drawn when the drawing ends; null
// when the window has none (a window of the scripted event source).
std::unique_ptr<DrawTarget> SdlWindowTarget(HWND hwnd);

}  // namespace gdi
