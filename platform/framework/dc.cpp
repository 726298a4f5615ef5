/*
 * Wraps device context handles in objects that give them back on destruction. CDC deletes the
 * handle it holds, while the paint and client variants return theirs to the window system and
 * detach it, leaving the base destructor nothing to delete.
 */
#include "platform/framework/dc.h"

#include "platform/framework/exceptions.h"
#include "platform/gdi/display_caps.h"
#include "platform/gdi/window_dc.h"

CDC::~CDC() { DeleteDC(); }

BOOL CDC::CreateIC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput, const void* lpInitData) {
  return Attach(::CreateICA(lpszDriverName, lpszDeviceName, lpszOutput, lpInitData));
}

BOOL CDC::CreateDC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput, const void* lpInitData) {
  return Attach(::CreateDCA(lpszDriverName, lpszDeviceName, lpszOutput, lpInitData));
}

BOOL CDC::Attach(HDC hDC) {
  if (hDC == nullptr || m_hDC != nullptr) return FALSE;
  m_hDC = hDC;
  return TRUE;
}

HDC CDC::Detach() {
  HDC held = m_hDC;
  m_hDC = nullptr;
  return held;
}

BOOL CDC::DeleteDC() {
  if (m_hDC == nullptr) return FALSE;
  // Detaching first clears the member, so a repeated call, or the destructor after an explicit
  // one, finds null and does nothing.
  return ::DeleteDC(Detach());
}

CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground) {
  HPALETTE hPalette = pPalette != nullptr ? static_cast<HPALETTE>(*pPalette) : nullptr;
  return CPalette::FromHandle(::SelectPalette(m_hDC, hPalette, bForceBackground));
}

UINT CDC::RealizePalette() { return ::RealizePalette(m_hDC); }

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd()) {
  // The window system hands out whatever contexts the drawing layer gives it; the first paint
  // bracket tells it to give window contexts.
  static const bool contextsInstalled = (UseWindowContextsForPainting(), true);
  (void)contextsInstalled;
  m_hDC = ::BeginPaint(m_hWnd, &m_ps);
}

CPaintDC::~CPaintDC() {
  ::EndPaint(m_hWnd, &m_ps);
  // The context ended with the paint bracket, so CDC must not delete it.
  Detach();
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr) {
  // A null window asks for the context of the whole screen.
  m_hDC = ::GetDC(m_hWnd);
  if (m_hDC == nullptr) AfxThrowResourceException();
}

CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }
