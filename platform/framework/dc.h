// Device contexts as objects: CDC wraps a handle; CPaintDC brackets the handling of WM_PAINT
// (the window's invalid part is validated); CClientDC is a context for drawing into a window
// outside WM_PAINT.
#pragma once

#include "platform/framework/object.h"
#include "platform/framework/wnd.h"
#include "platform/win/window.h"
#include "platform/win/wintypes.h"

class CDC : public CObject {
 public:
  HDC m_hDC = nullptr;
  HDC GetSafeHdc() const { return m_hDC; }
};

class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* pWnd);
  ~CPaintDC() override;

  PAINTSTRUCT m_ps{};

 private:
  HWND m_hWnd;
};

class CClientDC : public CDC {
 public:
  // A null window is allowed: the context then draws nowhere.
  explicit CClientDC(CWnd* pWnd);

 private:
  HWND m_hWnd;
};
