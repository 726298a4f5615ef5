// Device contexts as objects: CDC wraps a handle; CPaintDC brackets the handling of WM_PAINT
// (the window's invalid part is validated); CClientDC stands for drawing into a window outside
// WM_PAINT.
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

// The window system hands out contexts only inside WM_PAINT, so a client context draws nowhere
// (its handle is null); the saver draws only through its display, never through one of these.
class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* /*pWnd*/) {}
};
