// CDibG: drawing into a device context. With WinG in use the surface's bitmap is selected into
// WinG's one shared device context and transferred from there; a printing context, and every
// context without WinG, gets StretchDIBits. StretchDIBits counts source rows from the bottom, so
// every source y is turned round here.
#include "platform/gdi/dib.h"
#include "platform/gdi/gdi_object.h"
#include "wingdib/dibg.h"
#include "wingdib/wingload.h"

namespace {
// The first of `rows` source rows that start `y` rows from the top, counted from the bottom row.
int FromBottom(const CDibG& dib, int y, int rows) { return dib.GetHeight() - rows - y; }
}  // namespace

HBITMAP CDibG::SelectIntoWinGDC() {
  DisplayFormatStateData& s = DisplayFormatState;
  if (!s.wingInUse || m_bSelected) return nullptr;
  if (s.selectedSurface != nullptr) {
    s.selectedSurface->m_bSelected = FALSE;
    s.selectedSurface = nullptr;
  }
  const HBITMAP previous = static_cast<HBITMAP>(SelectObject(s.wingDC, m_hBitmap));
  if (s.defaultBitmap == nullptr) s.defaultBitmap = previous;
  if (previous != nullptr) {
    s.selectedSurface = this;
    m_bSelected = TRUE;
  }
  return previous;
}

void CDibG::Draw(CDC* dc, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                 int sourceHeight) {
  DrawArea(dc, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight);
}

void CDibG::Draw(CDC* dc, const RECT* dest, const RECT* source) {
  Draw(dc, dest->left, dest->top, dest->right - dest->left, dest->bottom - dest->top, source->left, source->top,
       source->right - source->left, source->bottom - source->top);
}

void CDibG::Draw(CDC* dc, const RECT* dest) {
  const RECT whole{0, 0, GetWidth(), GetHeight()};
  Draw(dc, dest, &whole);
}

void CDibG::Draw(CDC* dc, int x, int y) { Draw(dc, x, y, GetWidth(), GetHeight(), 0, 0, GetWidth(), GetHeight()); }

void CDibG::DrawArea(CDC* dc, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                     int sourceHeight) {
  DisplayFormatStateData& s = DisplayFormatState;
  if (!s.wingInUse) {
    StretchDIBits(dc->GetSafeHdc(), x, y, width, height, sourceX, FromBottom(*this, sourceY, sourceHeight), sourceWidth,
                  sourceHeight, m_pBits, GetBitmapInfo(), s.colourUse, SRCCOPY);
    return;
  }
  if (dc->IsPrinting()) return PrintArea(dc, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight);
  SelectIntoWinGDC();
  // The unscaled transfer only when nothing moves or stretches.
  if (x == sourceX && y == sourceY && width == sourceWidth && height == sourceHeight)
    s.entries.WinGBitBlt(dc->GetSafeHdc(), x, y, width, height, s.wingDC, sourceX, sourceY);
  else
    s.entries.WinGStretchBlt(dc->GetSafeHdc(), x, y, width, height, s.wingDC, sourceX, sourceY, sourceWidth,
                             sourceHeight);
}

void CDibG::PrintArea(CDC* dc, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                      int sourceHeight) {
  DrawAreaShared(dc, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight);
}

void CDibG::BlitToDC(CDC* dc, POINT dest, POINT source, SIZE size) {
  DisplayFormatStateData& s = DisplayFormatState;
  if (s.wingInUse) {
    s.entries.WinGBitBlt(dc->GetSafeHdc(), dest.x, dest.y, size.cx, size.cy, s.wingDC, source.x, source.y);
    return;
  }
  StretchDIBits(dc->GetSafeHdc(), dest.x, dest.y, size.cx, size.cy, source.x, FromBottom(*this, source.y, size.cy),
                size.cx, size.cy, m_pBits, GetBitmapInfo(), s.colourUse, SRCCOPY);
}

void CDibG::StretchToDC(CDC* dc, POINT dest, SIZE destSize, POINT source, SIZE sourceSize) {
  DisplayFormatStateData& s = DisplayFormatState;
  if (s.wingInUse) {
    s.entries.WinGStretchBlt(dc->GetSafeHdc(), dest.x, dest.y, destSize.cx, destSize.cy, s.wingDC, source.x, source.y,
                             sourceSize.cx, sourceSize.cy);
    return;
  }
  StretchDIBits(dc->GetSafeHdc(), dest.x, dest.y, destSize.cx, destSize.cy, source.x,
                FromBottom(*this, source.y, sourceSize.cy), sourceSize.cx, sourceSize.cy, m_pBits, GetBitmapInfo(),
                s.colourUse, SRCCOPY);
}

void CDibG::DrawShared(CDC* dc, const RECT* dest) {
  DrawAreaShared(dc, dest->left, dest->top, dest->right - dest->left, dest->bottom - dest->top, 0, 0, GetWidth(),
                 GetHeight());
}

void CDibG::DrawAreaShared(CDC* dc, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                           int sourceHeight) {
  if (!IsValid()) return;
  DisplayFormatStateData& s = DisplayFormatState;
  for (BITMAPINFOHEADER* header : {&s.SharedRGBInfo.header, &s.SharedIndexInfo.header}) {
    header->biWidth = GetWidth();
    header->biHeight = GetHeight();
  }
  const BITMAPINFO* shared = s.colourUse == DIB_PAL_COLORS ? reinterpret_cast<const BITMAPINFO*>(&s.SharedIndexInfo)
                                                           : reinterpret_cast<const BITMAPINFO*>(&s.SharedRGBInfo);
  // Both shared headers describe bottom-up rows, under which top-down memory holds picture row r
  // as bottom-up row r: the source rows [sourceY, sourceY + sourceHeight) are taken upside down.
  if (s.rowOrder == DIB_TOP_DOWN)
    StretchDIBits(dc->GetSafeHdc(), x, y, width, height, sourceX, sourceY + sourceHeight, sourceWidth, -sourceHeight,
                  m_pBits, shared, s.colourUse, SRCCOPY);
  else
    StretchDIBits(dc->GetSafeHdc(), x, y, width, height, sourceX, FromBottom(*this, sourceY, sourceHeight), sourceWidth,
                  sourceHeight, m_pBits, shared, s.colourUse, SRCCOPY);
}
