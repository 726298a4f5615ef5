/*
 * Hands out drawing contexts for windows and the screen and takes them back. GetDC registers a
 * context as live, and it stays so until ReleaseDC removes it, so a successful GetDC needs its
 * ReleaseDC. The surface is chosen only when a drawing asks the context for its target.
 */
#include "platform/gdi/window_dc.h"

#include "platform/gdi/device_context.h"
#include "platform/gdi/screen_target.h"
#include "platform/gdi/window_target.h"
#include "platform/win/window.h"

namespace {

// The desktop is no window of the window system; its handle only has to be told apart.
struct DesktopWindow {
  char unused;
} g_desktop;

struct WindowContext : gdi::DeviceContext {
  std::unique_ptr<gdi::DrawTarget> Target() override {
    if (kind == gdi::ContextKind::kScreen) return gdi::WholeScreen();
    // The window can be gone since GetDC; the null target then makes StretchDIBits draw nothing
    // and answer 0.
    if (!IsWindow(window)) return nullptr;
    if (auto onScreen = gdi::DisplayWindowTarget(window)) return onScreen;
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    return std::make_unique<gdi::ScreenTarget>(
        RECT{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom});
  }
};

}  // namespace

HWND GetDesktopWindow() { return reinterpret_cast<HWND>(&g_desktop); }

HDC GetDC(HWND hwnd) {
  const bool screen = hwnd == nullptr || hwnd == GetDesktopWindow();
  HDC made = nullptr;
  if (screen || IsWindow(hwnd)) {
    auto context = std::make_unique<WindowContext>();
    context->kind = screen ? gdi::ContextKind::kScreen : gdi::ContextKind::kWindow;
    context->window = screen ? nullptr : hwnd;
    made = &gdi::AddContext(std::move(context));
  }
  gdi::Log("GetDC", hwnd == nullptr ? "null" : screen ? "desktop" : "window", gdi::Name(made));
  return made;
}

int ReleaseDC(HWND, HDC dc) {
  gdi::DeviceContext* context = gdi::LiveContext(dc);
  // Contexts of the other kinds stay live and answer 0, since DeleteDC takes those.
  const bool released = context != nullptr && (context->kind == gdi::ContextKind::kWindow ||
                                               context->kind == gdi::ContextKind::kScreen);
  // The name is taken before RemoveContext, because a handle that is no longer live logs as "?".
  gdi::Log("ReleaseDC", gdi::Name(dc), released ? "1" : "0");
  if (!released) return 0;
  gdi::RemoveContext(context);
  return 1;
}

void UseWindowContextsForPainting() {
  SetWindowDCProvider(&GetDC, [](HWND hwnd, HDC dc) { ReleaseDC(hwnd, dc); });
}
