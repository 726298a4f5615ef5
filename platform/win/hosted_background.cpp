#include "platform/win/host_window.h"
#include "platform/win/window_system.h"

namespace {

bool g_hostedBackground = false;

}  // namespace

void DrawAsHostedBackground() { g_hostedBackground = true; }
bool DrawsAsHostedBackground() { return g_hostedBackground; }

namespace winsys {

bool RefuseHostedBackground(std::string& error) {
  if (!g_hostedBackground) return false;
  // A locker's background lies behind the locker on a Wayland compositor; elsewhere it would be
  // a show over the screen that input ends, which is not what the locker asked for.
  error = "a locker's background (--background) is drawn only on a Wayland compositor";
  return true;
}

}  // namespace winsys
