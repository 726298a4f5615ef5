// CDibG: pixels, fills, colour matching and copies within and between surfaces.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/win/global_memory.h"
#include "wingdib/dibg.h"
#include "wingdib/wingload.h"

namespace {
// A copy of cx x cy pixels from (sx, sy) to (dx, dy), cut so that it stays inside a source of
// sw x sh and a destination of dw x dh. False when nothing is left.
struct CopyRect {
  int sx, sy, dx, dy, cx, cy;

  // The starts are cut before the ends because the second cut measures from the moved points.
  // Copying 10 columns from sx 0 to dx -3, source 20 wide and destination 8 wide: the start cut
  // gives sx 3, dx 0, cx 7, and min(7, 17, 8) keeps 7. A zero or negative extent ends in false.
  bool ClipTo(int sw, int sh, int dw, int dh) {
    auto clipStart = [this](int& s, int& d, int& extent) {
      // The larger overhang of the two sides moves both points together, so each source pixel
      // still lands on its own destination pixel.
      const int cut = std::max(0 - s, 0 - d);
      if (cut > 0) {
        s += cut;
        d += cut;
        extent -= cut;
      }
    };
    clipStart(sx, dx, cx);
    clipStart(sy, dy, cy);
    cx = std::min({cx, sw - sx, dw - dx});
    cy = std::min({cy, sh - sy, dh - dy});
    return cx > 0 && cy > 0;
  }
};

// When either surface is not valid the rectangle comes back uncut, so callers test any before they
// use it.
CopyRect Clipped(const CDibG& source, const POINT* sourcePoint, const CDibG& dest, const POINT* destPoint,
                 const SIZE* size, bool* any) {
  CopyRect r{sourcePoint->x, sourcePoint->y, destPoint->x, destPoint->y, size->cx, size->cy};
  *any = source.IsValid() && dest.IsValid() &&
         r.ClipTo(source.GetWidth(), source.GetHeight(), dest.GetWidth(), dest.GetHeight());
  return r;
}

// The rectangle's rows, lowest in memory first: rows follow each other in memory by each
// surface's own stride, so a pointer per surface walks them all.
template <typename CopyRow>
void CopyAligned(CDibG& dest, const CDibG& source, const CopyRect& r, CopyRow copyRow) {
  // In bottom-up memory the rectangle's last row has the lowest address, so with cy 5 the walk
  // starts at row 4 and still adds positive strides. One starting row serves both surfaces because
  // the row order is global.
  const bool bottomUp = DisplayFormatState.rowOrder != DIB_TOP_DOWN;
  const int first = bottomUp ? r.cy - 1 : 0;
  const BYTE* from = source.GetPixelPtr(r.sx, r.sy + first);
  BYTE* to = dest.GetPixelPtr(r.dx, r.dy + first);
  for (int j = 0; j < r.cy; ++j) {
    copyRow(to, from, r.cx);
    from += source.GetStride();
    to += dest.GetStride();
  }
}

template <typename CopyRow>
void CopyByRows(CDibG& dest, const CDibG& source, const CopyRect& r, CopyRow copyRow) {
  // Each row is looked up in both row tables, so this walk does not depend on the row order.
  for (int j = r.cy - 1; j >= 0; --j)
    copyRow(dest.GetPixelPtr(r.dx, r.dy + j), source.GetPixelPtr(r.sx, r.sy + j), r.cx);
}

// Tested on the cut rectangle: clipping sx 0, dx -3 to sx 3, dx 0 sends a copy to the row-by-row
// path.
bool IsAligned(const CopyRect& r) { return r.dx % 4 == 0 && r.sx % 4 == 0 && r.cx % 4 == 0; }

// memmove, since source and destination may be the same surface with overlapping rows.
void CopyRowOpaque(BYTE* to, const BYTE* from, int count) { std::memmove(to, from, static_cast<size_t>(count)); }

void CopyRowBytes(BYTE* to, const BYTE* from, int count) {
  for (int i = 0; i < count; ++i) to[i] = from[i];
}

// Index 0 is transparent: the destination keeps its byte. Groups of four are tested byte by byte.
void CopyRowTransparentGroups(BYTE* to, const BYTE* from, int count) {
  // The count must be a multiple of four, which IsAligned ensures; with 6 the second group would
  // touch bytes 6 and 7.
  for (int i = 0; i < count; i += 4) {
    for (int k = 0; k < 4; ++k)
      if (from[i + k] != 0) to[i + k] = from[i + k];
  }
}

void CopyRowTransparentBytes(BYTE* to, const BYTE* from, int count) {
  for (int i = 0; i < count; ++i)
    if (from[i] != 0) to[i] = from[i];
}

const RGBQUAD* MatchingColours() { return DisplayFormatState.SharedRGBInfo.colours; }
}  // namespace

BYTE CDibG::GetPixel(int x, int y) const {
  // Validity comes first because GetPixelPtr reads the row table without a check.
  if (!IsValid() || x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight()) return 0;
  return *GetPixelPtr(x, y);
}

void CDibG::SetPixel(int x, int y, BYTE index) {
  if (!IsValid() || x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight()) return;
  *GetPixelPtr(x, y) = index;
}

void CDibG::Fill(BYTE index) {
  if (m_pBits != nullptr) std::memset(m_pBits, index, static_cast<size_t>(GetImageSize()));
}

// Swaps whole memory rows, padding included, without using the row table, so it works for either
// row order. With height 5, rows 0 and 4 and rows 1 and 3 change places and row 2 stays.
void CDibG::FlipVertical() {
  const int height = GetHeight();
  if (height <= 1 || m_pBits == nullptr) return;
  const size_t stride = static_cast<size_t>(m_nStride);
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, stride);
  BYTE* scratch = static_cast<BYTE*>(GlobalLock(block));
  // ThrowMemory does not return, so the block is given back first; no pixel has moved yet.
  if (scratch == nullptr) {
    GlobalFree(block);
    ThrowMemory();
  }
  for (int r = 0; r < height / 2; ++r) {
    BYTE* top = m_pBits + static_cast<size_t>(r) * stride;
    BYTE* bottom = m_pBits + static_cast<size_t>(height - 1 - r) * stride;
    std::memcpy(scratch, top, stride);
    std::memcpy(top, bottom, stride);
    std::memcpy(bottom, scratch, stride);
  }
  GlobalUnlock(block);
  GlobalFree(block);
}

int CDibG::FindColour(RGBQUAD colour) const {
  const RGBQUAD* table = MatchingColours();
  for (int i = 1; i < 256; ++i) {
    if (table[i].rgbRed == colour.rgbRed && table[i].rgbGreen == colour.rgbGreen && table[i].rgbBlue == colour.rgbBlue)
      return i;
  }
  return NearestColour(colour);
}

BYTE CDibG::NearestColour(RGBQUAD colour) const {
  const RGBQUAD* table = MatchingColours();
  // Above the largest possible distance, 3 * 255 = 765, so entry 1 always replaces it. The strict
  // comparison below gives ties to the lowest index.
  int bestDistance = 29999;
  int best = 255;
  for (int i = 1; i < 256; ++i) {
    const int d = std::abs(table[i].rgbRed - colour.rgbRed) + std::abs(table[i].rgbGreen - colour.rgbGreen) +
                  std::abs(table[i].rgbBlue - colour.rgbBlue);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return static_cast<BYTE>(best);
}

void CDibG::Blit(CDibG* source, const POINT* sourcePoint, const POINT* destPoint, const SIZE* size) {
  bool any = false;
  const CopyRect r = Clipped(*source, sourcePoint, *this, destPoint, size, &any);
  if (!any) return;
  if (IsAligned(r))
    CopyAligned(*this, *source, r, CopyRowOpaque);
  else
    CopyByRows(*this, *source, r, CopyRowBytes);
}

void CDibG::BlitTransparent(CDibG* source, const POINT* sourcePoint, const POINT* destPoint, const SIZE* size) {
  bool any = false;
  const CopyRect r = Clipped(*source, sourcePoint, *this, destPoint, size, &any);
  if (!any) return;
  if (IsAligned(r))
    CopyAligned(*this, *source, r, CopyRowTransparentGroups);
  else
    CopyByRows(*this, *source, r, CopyRowTransparentBytes);
}

void CDibG::CopyFromMemory(const BYTE* source, const SIZE* size, const POINT* destPoint) {
  if (!IsValid() || size->cx <= 0) return;
  // The block is cut to the picture; its rows keep their full length in the source.
  CopyRect r{0, 0, destPoint->x, destPoint->y, size->cx, size->cy};
  // Passing the block's own size as the source bounds lets one clip serve both sides.
  if (!r.ClipTo(size->cx, size->cy, GetWidth(), GetHeight())) return;
  for (int j = 0; j < r.cy; ++j) {
    // Rows step by the uncut width: a block 10 wide placed at (-2, -1) gets sx 2 and sy 1, so its
    // first byte read is 1 * 10 + 2 = 12.
    const BYTE* from = source + static_cast<size_t>(r.sy + j) * static_cast<size_t>(size->cx) + r.sx;
    std::memcpy(GetPixelPtr(r.dx, r.dy + j), from, static_cast<size_t>(r.cx));
  }
}

void CDibG::SetBits(const BYTE* source, int sourceRowOrder) {
  if (m_pBits == nullptr) return;
  const int height = GetHeight();
  const size_t stride = static_cast<size_t>(m_nStride);
  // Equal row orders mean equal memory layouts, so one copy does; the source must have this
  // surface's stride, padding included.
  if (sourceRowOrder == DisplayFormatState.rowOrder) {
    std::memcpy(m_pBits, source, stride * static_cast<size_t>(height));
    return;
  }
  for (int r = 0; r < height; ++r)
    std::memcpy(m_pBits + static_cast<size_t>(r) * stride, source + static_cast<size_t>(height - 1 - r) * stride,
                stride);
}
