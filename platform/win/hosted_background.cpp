#include "platform/win/host_window.h"

namespace {

bool g_hostedBackground = false;

}  // namespace

void DrawAsHostedBackground() { g_hostedBackground = true; }
bool DrawsAsHostedBackground() { return g_hostedBackground; }
