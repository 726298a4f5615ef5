// Invalid parts of windows, the paint requests they make and the paint bracket.
#include <algorithm>

#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "platform/win/window_system.h"

namespace {

WindowDCProvider g_acquireDC = nullptr;
WindowDCReleaser g_releaseDC = nullptr;

// Cuts a rectangle to the client area; null means all of it. A rectangle wholly outside comes back
// inverted, not zeroed: 120..150 in a window 100 wide gives left 120 and right 100, which IsEmpty
// recognises.
RECT Clipped(const winsys::Window& w, LPCRECT rect) {
  const RECT client{0, 0, w.Width(), w.Height()};
  if (!rect) return client;
  return {std::max(rect->left, client.left), std::max(rect->top, client.top),
          std::min(rect->right, client.right), std::min(rect->bottom, client.bottom)};
}

bool IsEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

}  // namespace

namespace winsys {

// Searches depth first, a parent before its children, and returns the first visible window with an
// invalid part. Null searches all top-level windows, whereas a handle that is no longer known
// finds nothing.
HWND WindowNeedingPaint(HWND hwnd) {
  const Window* w = Find(hwnd);
  if (hwnd && !w) return nullptr;
  if (w) {
    if (w->needsPaint && IsWindowVisible(hwnd)) return hwnd;
    for (HWND child : w->children)
      if (HWND found = WindowNeedingPaint(child)) return found;
    return nullptr;
  }
  for (HWND top : TopLevelWindows())
    if (HWND found = WindowNeedingPaint(top)) return found;
  return nullptr;
}

}  // namespace winsys

BOOL InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase) {
  winsys::Window* w = winsys::Find(hwnd);
  if (!w) return FALSE;
  const RECT add = Clipped(*w, rect);
  if (IsEmpty(add)) return TRUE;
  if (w->needsPaint) {
    // Grows to the box around both parts: (0,0,10,10) with (50,50,60,60) becomes (0,0,60,60), the
    // untouched area between them included.
    w->invalid = {std::min(w->invalid.left, add.left), std::min(w->invalid.top, add.top),
                  std::max(w->invalid.right, add.right), std::max(w->invalid.bottom, add.bottom)};
  } else {
    w->invalid = add;
    w->needsPaint = true;
  }
  // One request to erase holds for the whole invalid part, even if later calls pass FALSE.
  w->eraseRequested = w->eraseRequested || erase;
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, LPCRECT rect) {
  winsys::Window* w = winsys::Find(hwnd);
  if (!w) return FALSE;
  // The invalid part is kept as one rectangle; validating part of it leaves it invalid unless
  // the validated part covers it all.
  const RECT v = Clipped(*w, rect);
  if (!w->needsPaint || (v.left <= w->invalid.left && v.top <= w->invalid.top &&
                         v.right >= w->invalid.right && v.bottom >= w->invalid.bottom)) {
    w->needsPaint = false;
    w->eraseRequested = false;
    w->invalid = {};
  }
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
  const winsys::Window* w = winsys::Find(hwnd);
  if (!w) return FALSE;
  if (rect) *rect = w->needsPaint ? w->invalid : RECT{};
  return w->needsPaint ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND hwnd) {
  const winsys::Window* w = winsys::Find(hwnd);
  if (!w) return FALSE;
  // A hidden window gets no message but keeps its invalid part, so WindowNeedingPaint can find it
  // once it is shown.
  if (w->needsPaint && IsWindowVisible(hwnd)) SendMessageA(hwnd, WM_PAINT, 0, 0);
  return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
  const winsys::Window* w = winsys::Find(hwnd);
  if (!w || !paint) return nullptr;
  // The rectangle and the erase flag are copied out before ValidateRect, which can reset both.
  paint->rcPaint = w->needsPaint ? w->invalid : RECT{};
  paint->fErase = w->eraseRequested;
  ValidateRect(hwnd, nullptr);
  // Without a provider hdc is null, and EndPaint then releases nothing.
  paint->hdc = g_acquireDC ? g_acquireDC(hwnd) : nullptr;
  return paint->hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  if (paint && paint->hdc && g_releaseDC) g_releaseDC(hwnd, paint->hdc);
  return TRUE;
}

// EndPaint uses the releaser set at that moment, so changing the pair inside a paint bracket hands
// the old provider's DC to the new releaser.
void SetWindowDCProvider(WindowDCProvider acquire, WindowDCReleaser release) {
  g_acquireDC = acquire;
  g_releaseDC = release;
}
