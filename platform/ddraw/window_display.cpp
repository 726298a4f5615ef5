/*
 * Lets one display object at a time hold a window, while derived classes do the actual taking and
 * giving back through virtual calls.
 */
#include "platform/ddraw/window_display.h"

namespace {
const WindowDisplay* g_holder = nullptr;  // the display object that has taken a window
}  // namespace

WindowDisplay::~WindowDisplay() {
  // The derived part is already destroyed here, so GiveBack cannot be called; only the claim is
  // dropped.
  if (g_holder == this) g_holder = nullptr;
}

HRESULT WindowDisplay::SetCooperativeLevel(HWND window, DWORD flags) {
  if ((flags & DDSCL_EXCLUSIVE) == 0) {
    GiveBackWindow();
    return DD_OK;
  }
  if (g_holder != nullptr && g_holder != this) return DDERR_EXCLUSIVEMODEALREADYSET;
  if (!CanTake(window)) return DDERR_INVALIDPARAMS;
  if (window_ != nullptr && window_ != window) GiveBackWindow();
  window_ = window;
  g_holder = this;
  Take(window);
  return DD_OK;
}

void WindowDisplay::GiveBackWindow() {
  GiveBack();
  window_ = nullptr;
  if (g_holder == this) g_holder = nullptr;
}
