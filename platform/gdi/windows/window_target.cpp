#include "platform/gdi/window_target.h"

namespace gdi {

// The windows have no system window to draw on yet in the Windows build: drawing goes to the
// memory screen.
std::unique_ptr<DrawTarget> DisplayWindowTarget(HWND) { return nullptr; }

}  // namespace gdi
