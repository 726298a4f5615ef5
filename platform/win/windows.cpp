// The window table, creation and destruction, visibility and the values kept with each window.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "platform/win/icon_object.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "platform/win/window_system.h"

namespace winsys {
namespace {

// Handles are serial numbers that are never used twice, so a handle kept after its window is
// gone can never name a newer window.
std::map<std::uintptr_t, std::unique_ptr<Window>> g_windows;
// Raised before use, so the first window gets 1 and a null handle never finds one.
std::uintptr_t g_lastId = 0;
// This order ignores WS_EX_TOPMOST; TopLevelWindows applies that style each time it is asked, so a
// changed style needs no reordering here.
std::vector<HWND> g_zOrder;  // top-level windows, frontmost last
std::string g_lastError;

std::uintptr_t IdOf(HWND hwnd) { return reinterpret_cast<std::uintptr_t>(hwnd); }

// A parent comes before its children, so walking the list backwards reaches every child before its
// parent. DestroyWindow relies on both directions.
void CollectPreOrder(HWND hwnd, std::vector<HWND>& out) {
  out.push_back(hwnd);
  if (Window* w = Find(hwnd))
    for (HWND child : w->children) CollectPreOrder(child, out);
}

// Frees the Window, so pointers from Find dangle afterwards. The parent's list of children is not
// touched; callers take the handle out of it first.
void Forget(HWND hwnd) {
  std::erase(g_zOrder, hwnd);
  g_windows.erase(IdOf(hwnd));
}

int OrDefault(int value, int fallback) { return value == CW_USEDEFAULT ? fallback : value; }

}  // namespace

// The pointer holds until the window is forgotten. Any message sent can lead to that, so look the
// handle up again after SendMessageA instead of keeping the pointer.
Window* Find(HWND hwnd) {
  auto it = g_windows.find(IdOf(hwnd));
  return it == g_windows.end() ? nullptr : it->second.get();
}

HWND TopLevelOf(HWND hwnd) {
  const Window* w = Find(hwnd);
  while (w && !w->IsTopLevel()) w = Find(w->parent);
  return w ? w->handle : nullptr;
}

// The walk ends at the first top-level window. A popup with a parent therefore does not lie in
// that parent, while a WS_CHILD window does.
bool IsWithin(HWND hwnd, HWND ancestor) {
  for (const Window* w = Find(hwnd); w; w = w->IsTopLevel() ? nullptr : Find(w->parent))
    if (w->handle == ancestor) return true;
  return false;
}

bool CoversScreen(const Window& w) {
  const SIZE screen = CurrentEventSource().ScreenSize();
  return (w.style & WS_POPUP) && w.rect.left == 0 && w.rect.top == 0 && w.Width() == screen.cx &&
         w.Height() == screen.cy;
}

std::vector<HWND> TopLevelWindows() {
  std::vector<HWND> normal, topmost;
  // Find needs no null check: creation fills the table before g_zOrder, and Forget removes a
  // handle from both. With A topmost, the order A, B, C becomes B, C, A.
  for (HWND h : g_zOrder) (Find(h)->exStyle & WS_EX_TOPMOST ? topmost : normal).push_back(h);
  normal.insert(normal.end(), topmost.begin(), topmost.end());
  return normal;
}

HWND TopLevelWindowAt(POINT p) {
  const std::vector<HWND> order = TopLevelWindows();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const Window* w = Find(*it);
    // The right and bottom edges lie outside: a window from 0 to 100 contains x = 99 but not x =
    // 100.
    if (w->IsVisible() && !w->destroying && p.x >= w->rect.left && p.x < w->rect.right &&
        p.y >= w->rect.top && p.y < w->rect.bottom)
      return *it;
  }
  return nullptr;
}

void BringToFront(HWND hwnd) {
  // Child windows are not in g_zOrder; without this return, the push below would add them as
  // top-level ones.
  if (std::find(g_zOrder.begin(), g_zOrder.end(), hwnd) == g_zOrder.end()) return;
  std::erase(g_zOrder, hwnd);
  g_zOrder.push_back(hwnd);
}

void ResetWindowSystem() {
  // A source's windows die with it, silently: the objects behind their procedures may be gone.
  EventSource& source = CurrentEventSource();
  // Detached while the table is still filled, so the source can still look up each handle.
  for (HWND h : g_zOrder) source.DetachWindow(h);
  g_windows.clear();
  g_zOrder.clear();
  g_lastError.clear();
  ResetCursor();
  ResetSeenKeys();
  ResetActivation();
  ResetQueue();
}

void MouseMoveIfUnderPointer(HWND hwnd) {
  const POINT p = CurrentEventSource().PointerPosition();
  // Also stops when another window lies in front at that point, or when hwnd is hidden or being
  // destroyed.
  if (TopLevelWindowAt(p) != hwnd) return;
  const Window* w = Find(hwnd);
  PostFromSystem(hwnd, WM_MOUSEMOVE, 0,
                 MAKELPARAM(static_cast<WORD>(p.x - w->rect.left), static_cast<WORD>(p.y - w->rect.top)));
}

}  // namespace winsys

using winsys::Find;
using winsys::Window;

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param) {
  winsys::g_lastError.clear();
  std::string name;
  const WNDCLASSA* cls = winsys::FindClass(className, &name);
  if (!cls) {
    winsys::g_lastError = "no such window class";
    return nullptr;
  }
  if (parent && !Find(parent)) {
    winsys::g_lastError = "the parent window does not exist";
    return nullptr;
  }
  auto owned = std::make_unique<Window>();
  Window& w = *owned;
  w.handle = reinterpret_cast<HWND>(++winsys::g_lastId);
  w.cls = *cls;
  w.className = name;
  w.proc = cls->lpfnWndProc;
  w.style = style & ~WS_VISIBLE;  // ShowWindow below sets it, once the window is made
  w.exStyle = exStyle;
  const SIZE screen = CurrentEventSource().ScreenSize();
  // CW_USEDEFAULT places the window at 0 and gives it half the screen: on a 1920 by 1080 screen,
  // four defaults make the rectangle 0, 0, 960, 540. Negative sizes become 0.
  const int left = winsys::OrDefault(x, 0), top = winsys::OrDefault(y, 0);
  w.rect = {left, top, left + std::max(0, winsys::OrDefault(width, screen.cx / 2)),
            top + std::max(0, winsys::OrDefault(height, screen.cy / 2))};
  w.parent = parent;
  w.menu = menu;
  w.instance = instance;
  w.text = windowName ? windowName : "";
  // For a child the menu argument carries its numeric id instead of a menu.
  if (style & WS_CHILD) w.id = reinterpret_cast<LONG_PTR>(menu);
  const HWND hwnd = w.handle;
  // The record must be in the table before AttachWindow and the first message, since both work
  // from the handle alone. Moving the unique_ptr leaves the Window where it is, so w stays valid.
  winsys::g_windows.emplace(winsys::IdOf(hwnd), std::move(owned));

  if (w.IsTopLevel()) {
    winsys::g_zOrder.push_back(hwnd);
    std::string error;
    if (!CurrentEventSource().AttachWindow(hwnd, error)) {
      winsys::Forget(hwnd);
      winsys::g_lastError = error.empty() ? "the window cannot be shown" : error;
      return nullptr;
    }
  } else {
    Find(parent)->children.push_back(hwnd);
  }

  // The source may have given the window another place than asked for (a window it was handed).
  const RECT placed = Find(hwnd)->rect;
  CREATESTRUCTA cs{param,      instance,    menu, parent, placed.bottom - placed.top, placed.right - placed.left,
                   placed.top, placed.left, static_cast<LONG>(style), windowName, className, exStyle};
  const bool accepted = SendMessageA(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) != 0;
  // Handlers run inside SendMessageA, so existence is checked again after the messages below too.
  if (!IsWindow(hwnd)) return nullptr;  // it destroyed itself while being created
  if (!accepted) {
    winsys::g_lastError = "the window refused to be created";
    // Only the last message: the window never got as far as WM_CREATE.
    Find(hwnd)->destroying = true;
    // With destroying set, a DestroyWindow call from this handler returns FALSE, so the record is
    // still there for the cleanup that follows.
    SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
    if (Window* p = Find(parent)) std::erase(p->children, hwnd);
    if (Find(hwnd)->IsTopLevel()) CurrentEventSource().DetachWindow(hwnd);
    winsys::Forget(hwnd);
    return nullptr;
  }
  // Unlike a refused WM_NCCREATE, a refusal here takes the full destruction, with WM_DESTROY as
  // well as WM_NCDESTROY. If the handler has already destroyed the window, DestroyWindow just
  // returns FALSE.
  if (SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    winsys::g_lastError = "the window refused to be created";
    DestroyWindow(hwnd);
    return nullptr;
  }
  if (!IsWindow(hwnd)) return nullptr;
  // A copy: any handler from here on may destroy the window.
  const RECT made = Find(hwnd)->rect;
  SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED,
               MAKELPARAM(static_cast<WORD>(made.right - made.left), static_cast<WORD>(made.bottom - made.top)));
  SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(made.left), static_cast<WORD>(made.top)));
  if ((style & WS_VISIBLE) && IsWindow(hwnd)) ShowWindow(hwnd, SW_SHOW);
  return IsWindow(hwnd) ? hwnd : nullptr;
}

// The text belongs to g_lastError, so the pointer is good only until the next CreateWindowExA or
// reset changes it.
LPCSTR GetWindowSystemErrorText() { return winsys::g_lastError.c_str(); }

BOOL DestroyWindow(HWND hwnd) {
  Window* w = Find(hwnd);
  // A handler that calls DestroyWindow again for a window already on its way out gets FALSE, which
  // also prevents endless recursion.
  if (!w || w->destroying) return FALSE;
  std::vector<HWND> tree;
  winsys::CollectPreOrder(hwnd, tree);
  // The whole tree is marked before any message goes out. Otherwise a WM_DESTROY handler could
  // destroy one of the children by itself and free a record that the later loops still use.
  for (HWND h : tree) {
    Window* each = Find(h);
    each->destroying = true;
    winsys::ForgetActivation(h);
  }
  if (w->IsTopLevel() && w->IsVisible()) {
    w->style &= ~WS_VISIBLE;
    CurrentEventSource().WindowShown(hwnd, false);
  }
  // For a parent P with a child C, the order is WM_DESTROY to P, then C, and WM_NCDESTROY to C,
  // then P. The records stay in the table throughout, so handlers can still use the handles.
  for (HWND h : tree) SendMessageA(h, WM_DESTROY, 0, 0);
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) SendMessageA(*it, WM_NCDESTROY, 0, 0);

  Window* top = Find(hwnd);
  if (Window* p = Find(top->parent)) std::erase(p->children, hwnd);
  if (top->IsTopLevel()) CurrentEventSource().DetachWindow(hwnd);
  // Queued messages are dropped only now, so those posted by the handlers above go too.
  for (HWND h : tree) {
    winsys::DropMessagesFor(h);
    winsys::Forget(h);
  }
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return Find(hwnd) ? TRUE : FALSE; }

HWND GetParent(HWND hwnd) {
  const Window* w = Find(hwnd);
  return w ? w->parent : nullptr;
}

BOOL ShowWindow(HWND hwnd, int command) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  const BOOL wasVisible = w->IsVisible() ? TRUE : FALSE;
  const bool show = command != SW_HIDE;
  // Nothing changes on the display here, so no WM_SHOWWINDOW is sent; showing a visible top-level
  // window again only activates it, unless the command forbids activation.
  if (show == static_cast<bool>(wasVisible)) {
    if (show && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && w->IsTopLevel())
      winsys::Activate(hwnd);
    return wasVisible;
  }
  SendMessageA(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
  // The WM_SHOWWINDOW handler may have destroyed the window, so w is fetched anew before its style
  // is written.
  if (!(w = Find(hwnd))) return wasVisible;
  if (show) {
    w->style |= WS_VISIBLE;
  } else {
    w->style &= ~WS_VISIBLE;
  }
  if (w->IsTopLevel()) CurrentEventSource().WindowShown(hwnd, show);
  if (!show) {
    winsys::ForgetActivation(hwnd);
    return wasVisible;
  }
  InvalidateRect(hwnd, nullptr, TRUE);
  if (w->IsTopLevel()) {
    winsys::BringToFront(hwnd);
    if (command != SW_SHOWNA && command != SW_SHOWNOACTIVATE) winsys::Activate(hwnd);
    // Activation sends messages that can destroy the window, and MouseMoveIfUnderPointer should
    // start from a live handle.
    if (IsWindow(hwnd)) winsys::MouseMoveIfUnderPointer(hwnd);
  }
  return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd) {
  // A child counts as visible only if it and each parent up to its top-level window have
  // WS_VISIBLE; a popup's own parent is not asked.
  for (const Window* w = Find(hwnd); w; w = w->IsTopLevel() ? nullptr : Find(w->parent))
    if (!w->IsVisible()) return FALSE;
  return Find(hwnd) ? TRUE : FALSE;
}

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) {
  const Window* w = Find(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->parent);
    case GWLP_ID: return w->id;
    case GWL_STYLE: return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->exStyle);
    case GWLP_USERDATA: return w->userData;
    default: return 0;
  }
}

LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  // Read before the switch overwrites it. An index without a case below changes nothing and
  // returns 0.
  const LONG_PTR previous = GetWindowLongPtrA(hwnd, index);
  switch (index) {
    case GWLP_WNDPROC:
      if (value) w->proc = reinterpret_cast<WNDPROC>(value);  // a window always has a procedure
      break;
    case GWLP_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); break;
    case GWLP_ID: w->id = value; break;
    case GWL_STYLE:
      // Visibility changes only through ShowWindow, so the display always agrees with the style.
      w->style = (static_cast<DWORD>(value) & ~WS_VISIBLE) | (w->style & WS_VISIBLE);
      break;
    case GWL_EXSTYLE: w->exStyle = static_cast<DWORD>(value); break;
    case GWLP_USERDATA: w->userData = value; break;
    default: return 0;
  }
  return previous;
}

LONG GetWindowLongA(HWND hwnd, int index) { return static_cast<LONG>(GetWindowLongPtrA(hwnd, index)); }

LONG SetWindowLongA(HWND hwnd, int index, LONG value) {
  // Styles are unsigned bit sets; they pass through LONG unchanged.
  if (index == GWL_STYLE || index == GWL_EXSTYLE)
    return static_cast<LONG>(SetWindowLongPtrA(hwnd, index, static_cast<LONG_PTR>(static_cast<DWORD>(value))));
  return static_cast<LONG>(SetWindowLongPtrA(hwnd, index, value));
}

BOOL SetWindowTextA(HWND hwnd, LPCSTR text) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  w->text = text ? text : "";
  if (w->IsTopLevel()) CurrentEventSource().WindowTextChanged(hwnd);
  return TRUE;
}

int GetWindowTextA(HWND hwnd, LPSTR buffer, int bufferMax) {
  if (!buffer || bufferMax <= 0) return 0;
  const Window* w = Find(hwnd);
  // One byte is kept for the terminating zero: "window" with bufferMax 4 is cut to "win" and
  // returns 3. An unknown handle gives an empty string and 0.
  const std::size_t n = w ? std::min(w->text.size(), static_cast<std::size_t>(bufferMax - 1)) : 0;
  if (n) std::memcpy(buffer, w->text.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  const Window* w = Find(hwnd);
  if (!w || !rect) return FALSE;
  *rect = {0, 0, w->Width(), w->Height()};
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
  if (!Find(hwnd) || !point) return FALSE;
  // Each rectangle is relative to the parent's, so the offsets add up: for a child at 10, 20 in a
  // top-level window at 100, 50, the point 0, 0 becomes 110, 70.
  for (const Window* w = Find(hwnd); w; w = w->IsTopLevel() ? nullptr : Find(w->parent)) {
    point->x += w->rect.left;
    point->y += w->rect.top;
  }
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
  POINT origin{0, 0};
  // Converting the client origin gives the window's whole offset, and subtracting that undoes
  // ClientToScreen.
  if (!point || !ClientToScreen(hwnd, &origin)) return FALSE;
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  const Window* w = Find(hwnd);
  if (!w || !rect) return FALSE;
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  *rect = {origin.x, origin.y, origin.x + w->Width(), origin.y + w->Height()};
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  // Both comparisons must come before the rectangle is overwritten, as they decide which of
  // WM_SIZE and WM_MOVE is sent.
  const bool moved = x != w->rect.left || y != w->rect.top;
  const bool sized = width != w->Width() || height != w->Height();
  w->rect = {x, y, x + std::max(0, width), y + std::max(0, height)};
  if (w->IsTopLevel()) CurrentEventSource().WindowMoved(hwnd);
  if (sized)
    SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED,
                 MAKELPARAM(static_cast<WORD>(std::max(0, width)), static_cast<WORD>(std::max(0, height))));
  // The WM_SIZE handler may have destroyed the window; from here on only the handle is used, not
  // w.
  if (moved && IsWindow(hwnd))
    SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
  if (repaint && IsWindow(hwnd)) InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

HMENU GetMenu(HWND hwnd) {
  const Window* w = Find(hwnd);
  // A child's menu field holds its id, so it is not handed out as a menu.
  return w && w->IsTopLevel() ? w->menu : nullptr;
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
  Window* w = Find(hwnd);
  if (!w || !w->IsTopLevel()) return FALSE;
  w->menu = menu;
  return TRUE;
}

BOOL DrawMenuBar(HWND hwnd) { return IsWindow(hwnd); }
