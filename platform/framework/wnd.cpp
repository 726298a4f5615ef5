/*
 * Routes window messages to CWnd objects through a map from handle to object. CreateEx announces
 * its object in g_pWndInit, and AfxWndProc attaches that object to the first window whose handle
 * is still unknown, so that creation messages already reach it. WindowProc then searches the
 * message maps, falls back on DefWindowProc, and after WM_NCDESTROY detaches the object. g_current
 * keeps the message in progress for Default().
 */
#include "platform/framework/wnd.h"

#include <cstdio>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/framework/winapp.h"
#include "platform/gdi/window_dc.h"
#include "platform/win/message_queue.h"
#include "platform/win/resources.h"

namespace {

std::unordered_map<HWND, CWnd*>& HandleMap() {
  static std::unordered_map<HWND, CWnd*> map;
  return map;
}

// The object whose window CreateEx is creating; its window's first message attaches it.
CWnd* g_pWndInit = nullptr;

// The message being handled right now (the innermost one), for Default(). It lives outside the
// window object because handling a message may end with the object deleting itself.
struct CurrentMessage {
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};
CurrentMessage g_current;

}  // namespace

CWnd::~CWnd() {
  if (m_hWnd != nullptr) {
    HWND hWnd = m_hWnd;
    // Detached before the window is destroyed, because the derived parts of this object are
    // already gone and its handlers must not run.
    Detach();
    ::DestroyWindow(hWnd);
  }
}

CWnd* CWnd::FromHandle(HWND hWnd) {
  auto found = HandleMap().find(hWnd);
  return found == HandleMap().end() ? nullptr : found->second;
}

CWnd* CWnd::GetDesktopWindow() {
  // Never destroyed: destroying it would try to destroy the desktop.
  static CWnd* const desktop = [] {
    auto* wnd = new CWnd;
    // Set directly rather than through Attach, so FromHandle does not return this object for the
    // desktop's handle.
    wnd->m_hWnd = ::GetDesktopWindow();
    return wnd;
  }();
  return desktop;
}

void CWnd::Attach(HWND hWnd) {
  m_hWnd = hWnd;
  HandleMap()[hWnd] = this;
}

void CWnd::Detach() {
  if (m_hWnd != nullptr) {
    HandleMap().erase(m_hWnd);
  }
  m_hWnd = nullptr;
  CWinApp* app = AfxGetApp();
  // Keeps AfxGetMainWnd from returning an object whose window is gone and which may soon be
  // deleted.
  if (app != nullptr && app->m_pMainWnd == this) {
    app->m_pMainWnd = nullptr;
  }
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                    LPVOID lpParam) {
  // Saved because creations can nest when a handler creates another window. Restoring it also
  // withdraws this object if creation failed before any message arrived.
  CWnd* previous = g_pWndInit;
  g_pWndInit = this;
  m_bCreating = true;
  HWND hWnd = ::CreateWindowExA(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, nWidth,
                                nHeight, hWndParent, nIDorHMenu, AfxGetInstanceHandle(), lpParam);
  m_bCreating = false;
  g_pWndInit = previous;
  if (hWnd == nullptr) {
    Detach();
    return FALSE;
  }
  // Still null when no message passed through AfxWndProc during creation, for instance because the
  // class has another window procedure.
  if (m_hWnd == nullptr) {
    Attach(hWnd);
  }
  return TRUE;
}

BOOL CWnd::DestroyWindow() {
  if (m_hWnd == nullptr) {
    return FALSE;
  }
  return ::DestroyWindow(m_hWnd);
}

BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }

void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }

void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }

void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
  ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE)); }

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd) {
  DWORD style = GetStyle();
  // Adding comes last, so a bit in both arguments ends up set: style 5, remove 1, add 9 gives 4 |
  // 9 = 13.
  DWORD changed = (style & ~dwRemove) | dwAdd;
  if (changed == style) {
    return FALSE;
  }
  ::SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(changed));
  return TRUE;
}

HMENU CWnd::GetMenu() const { return ::GetMenu(m_hWnd); }

BOOL CWnd::SetMenu(HMENU hMenu) { return ::SetMenu(m_hWnd, hMenu); }

void CWnd::DrawMenuBar() { ::DrawMenuBar(m_hWnd); }

const AFX_MSGMAP* CWnd::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP* CWnd::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, nullptr}};
  static const AFX_MSGMAP messageMap = {nullptr, entries};
  return &messageMap;
}

const AFX_MSGMAP_ENTRY* CWnd::FindEntry(UINT message, WPARAM wParam) const {
  // Goes from the most derived map towards the root and stops at the first match, so a derived
  // entry hides a base entry for the same message.
  for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
       map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->nMessage != 0; ++entry) {
      if (entry->nMessage != message) {
        continue;
      }
      // An entry for id 100 with code 0 matches wParam 0x00000064 but not 0x00010064, whose code
      // is 1. Ids must fit in 16 bits to match at all.
      if (message == WM_COMMAND && (entry->nID != LOWORD(wParam) || entry->nCode != HIWORD(wParam))) {
        continue;
      }
      return entry;
    }
  }
  return nullptr;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Handlers can cause further messages before they return. Keeping the outer one on the stack
  // lets Default() find it again after an inner message has finished.
  CurrentMessage outer = g_current;
  g_current = {message, wParam, lParam};
  const AFX_MSGMAP_ENTRY* entry = FindEntry(message, wParam);
  LRESULT result = entry != nullptr ? entry->pfn(this, wParam, lParam) : DefWindowProc(message, wParam, lParam);
  g_current = outer;
  if (message == WM_NCDESTROY) {
    // The window is gone. A window whose creation failed stays with whoever tried to create it.
    bool creating = m_bCreating;
    Detach();
    // PostNcDestroy may delete this object, so nothing after it may use a member; the result is a
    // local for that reason.
    if (!creating) {
      PostNcDestroy();
    }
  }
  return result;
}

BOOL CWnd::PreTranslateMessage(MSG* /*pMsg*/) { return FALSE; }

void CWnd::PostNcDestroy() {}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Without a handle there is no system window to ask, so a message that no map handles gives 0.
  if (m_hWnd == nullptr) {
    return 0;
  }
  return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

// Sends the original parameters, even if the handler has changed its own unpacked copies.
LRESULT CWnd::Default() { return DefWindowProc(g_current.message, g_current.wParam, g_current.lParam); }

LRESULT AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* wnd = CWnd::FromHandle(hWnd);
  if (wnd == nullptr && g_pWndInit != nullptr) {
    wnd = g_pWndInit;
    // Cleared before the object handles anything, so that a window created by one of its handlers
    // is not attached to it by mistake.
    g_pWndInit = nullptr;
    wnd->Attach(hWnd);
  }
  if (wnd == nullptr) {
    return ::DefWindowProcA(hWnd, message, wParam, lParam);
  }
  return wnd->WindowProc(message, wParam, lParam);
}

LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
  // One class per distinct set of arguments; the set keeps the names alive and stable.
  static std::set<std::string> names;
  char name[96];
  std::snprintf(name, sizeof name, "FlarnexWnd:%x:%p:%p:%p", nClassStyle, static_cast<void*>(hCursor),
                static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
  // Inserting a name that is already there returns the existing element, so equal arguments give
  // the same pointer.
  LPCSTR className = names.insert(name).first->c_str();
  WNDCLASSA wc{};
  // A second registration under the same name would fail, so an existing class is reused.
  if (GetClassInfoA(AfxGetInstanceHandle(), className, &wc)) {
    return className;
  }
  wc.style = nClassStyle;
  wc.lpfnWndProc = AfxWndProc;
  wc.hInstance = AfxGetInstanceHandle();
  wc.hIcon = hIcon;
  wc.hCursor = hCursor;
  wc.hbrBackground = hbrBackground;
  wc.lpszClassName = className;
  return RegisterClassA(&wc) != 0 ? className : nullptr;
}
