// Device contexts as objects. CDC wraps a handle and deletes a context it made itself; CPaintDC
// brackets the handling of WM_PAINT (the window's invalid part is validated); CClientDC draws into
// a window's client area outside WM_PAINT and gives the context back with itself.
#pragma once

#include "platform/framework/gdi_objects.h"
#include "platform/framework/object.h"
#include "platform/framework/wnd.h"
#include "platform/win/window.h"
#include "platform/win/wintypes.h"

class CDC : public CObject {
 public:
  CDC() = default;
  // A context made with CreateIC or CreateDC, or attached, is deleted with the object.
  ~CDC() override;
  const char* GetRuntimeClassName() const override { return "CDC"; }

  HDC m_hDC = nullptr;
  // Set while the context is a printer's; drawing code then takes its printing path.
  BOOL m_bPrinting = FALSE;

  HDC GetSafeHdc() const { return m_hDC; }
  operator HDC() const { return m_hDC; }
  BOOL IsPrinting() const { return m_bPrinting; }

  // Make a context for a driver ("DISPLAY") and hold it; FALSE when none could be made or one is
  // already held.
  BOOL CreateIC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput, const void* lpInitData);
  BOOL CreateDC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput, const void* lpInitData);
  BOOL Attach(HDC hDC);
  HDC Detach();
  // Deletes the context held, if any; FALSE when there was none or it cannot be deleted.
  BOOL DeleteDC();

  // Answers the palette the context held before (null when this one cannot be selected).
  CPalette* SelectPalette(CPalette* pPalette, BOOL bForceBackground);
  UINT RealizePalette();
};

class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* pWnd);
  ~CPaintDC() override;

  PAINTSTRUCT m_ps{};

 private:
  HWND m_hWnd;
};

// The client-area context of a window (null: the screen's). When the window has none to give,
// the constructor raises the framework's resource exception.
class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* pWnd);
  ~CClientDC() override;

 private:
  HWND m_hWnd;
};
