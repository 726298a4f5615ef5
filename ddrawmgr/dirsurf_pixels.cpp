// Drawing by memory: fills, clears, row copies, the upside-down turn and tiling.
#include <algorithm>
#include <cstring>

#include "ddrawmgr/dirsurf.h"

HRESULT CDirSurface::Fill(BYTE index) {
  BYTE* pixels = Lock();
  if (pixels == nullptr) return DD_OK;
  if (IsContiguous()) {
    std::memset(pixels, index, static_cast<std::size_t>(GetPixelCount()));
  } else {
    for (int row = 0; row < GetHeight(); ++row) {
      std::memset(pixels + GetRowOffset(row), index, static_cast<std::size_t>(GetWidth()));
    }
  }
  return Unlock();
}

HRESULT CDirSurface::Clear(BOOL white) {
  DDBLTFX effects;
  std::memset(&effects, 0, sizeof effects);
  effects.dwSize = DDBLTFX_SIZE;
  effects.dwROP = white ? WHITENESS : BLACKNESS;
  // Not every display does raster operations; writing the memory always works.
  if (m_surface && m_surface->Blt(nullptr, nullptr, nullptr, DDBLT_ROP, &effects) == DD_OK) {
    return DD_OK;
  }
  return Fill(white ? 255 : 0);
}

void CDirSurface::FlipVertical() {
  if (GetHeight() <= 1) return;
  BYTE* pixels = Lock();
  if (pixels == nullptr) return;
  const int width = GetWidth();
  for (int top = 0, bottom = GetHeight() - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(pixels + GetRowOffset(top), pixels + GetRowOffset(top) + width,
                     pixels + GetRowOffset(bottom));
  }
  Unlock();
}

// Packed pixels are whole rows, top row first: the bitmap copy in its top-down order.
HRESULT CDirSurface::CopyPacked(const BYTE* pixels) { return CopyDIBBits(pixels, 1); }

HRESULT CDirSurface::CopyDIBBits(const BYTE* bits, int order) {
  BYTE* out = Lock();
  // Nothing was copied; Lock has reported why.
  if (out == nullptr) return DDERR_GENERIC;
  const int width = GetWidth();
  const int height = GetHeight();
  for (int stored = 0; stored < height; ++stored) {
    // Device-independent bitmaps keep the bottom row first unless told otherwise.
    const int row = order == 1 ? stored : height - 1 - stored;
    std::memcpy(out + GetRowOffset(row), bits + static_cast<std::ptrdiff_t>(stored) * width,
                static_cast<std::size_t>(width));
  }
  return Unlock();
}

void CDirSurface::Tile(CDirSurface* source, BOOL useColourKey) {
  if (source == nullptr) return;
  const int pieceWidth = source->GetWidth();
  const int pieceHeight = source->GetHeight();
  // An empty source would never move the loop on.
  if (pieceWidth <= 0 || pieceHeight <= 0) return;
  const DWORD flags = DDBLTFAST_WAIT | (useColourKey ? DDBLTFAST_SRCCOLORKEY : 0);
  const int width = GetWidth();
  const int height = GetHeight();
  for (int y = 0; y < height; y += pieceHeight) {
    for (int x = 0; x < width; x += pieceWidth) {
      if (x + pieceWidth >= width || y + pieceHeight >= height) {
        RECT area{0, 0, std::min(pieceWidth, width - x), std::min(pieceHeight, height - y)};
        BltFast(x, y, source, &area, flags);
      } else {
        BltFast(x, y, source, nullptr, flags);
      }
    }
  }
}
