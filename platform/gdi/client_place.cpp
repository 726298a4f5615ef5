/*
 * Places a window's client area within its top-level window's by subtracting their screen origins:
 * (130, 90) less (100, 50) gives (30, 40).
 */
#include "platform/gdi/window_target.h"
#include "platform/win/window.h"
#include "platform/win/window_system.h"

namespace gdi {

ClientPlace ClientPlaceInTopLevel(HWND hwnd) {
  POINT client{0, 0};
  POINT topClient{0, 0};
  ClientToScreen(hwnd, &client);
  ClientToScreen(winsys::TopLevelOf(hwnd), &topClient);
  RECT area{};
  GetClientRect(hwnd, &area);
  return {{client.x - topClient.x, client.y - topClient.y}, {area.right, area.bottom}};
}

}  // namespace gdi
