// CDibG: making, destroying and copying whole surfaces.
#include "wingdib/dibg.h"

#include <cstring>

#include "platform/framework/exceptions.h"
#include "platform/gdi/display_caps.h"
#include "platform/gdi/gdi_object.h"
#include "platform/win/global_memory.h"
#include "platform/win/resources.h"
#include "wingdib/palette_realisation.h"
#include "wingdib/palid.h"
#include "wingdib/picture_files.h"
#include "wingdib/wingload.h"

// Only the header fields that are the same for each surface are set here; the size and colours
// come with CreateCore.
CDibG::CDibG() {
  m_info.header.biSize = sizeof(BITMAPINFOHEADER);
  m_info.header.biPlanes = 1;
  m_info.header.biBitCount = 8;
}

// The private WinG context goes with the surface too, or every surface that made one would leave
// a device context behind.
CDibG::~CDibG() {
  // Destroy does nothing on a surface that was not created, so the private context is released
  // separately.
  Destroy();
  SetOwnDC(FALSE);
}

// The sizes alone prove nothing, because Destroy leaves them in the header; the pixel and row
// pointers must be there too.
BOOL CDibG::IsValid() const {
  return GetWidth() > 0 && GetHeight() > 0 && m_pBits != nullptr && m_pRowTable != nullptr;
}

void CDibG::Create(int width, int height, CPalId* palette) {
  // Lives until the end of the call, so the surface is made while the realisation is in force.
  PaletteRealisation realised(palette);
  CreateCore(width, height, palette);
}

// An unknown source loads nothing and raises no error, so the surface stays as it was.
void CDibG::Load(const char* name, CPalId* palette, int source) {
  switch (source) {
    case DIB_SOURCE_BMP:
      return LoadFromBMP(name, palette);
    case DIB_SOURCE_PCX:
      return LoadFromPCX(name, palette);
    case DIB_SOURCE_RESOURCE:
      return LoadFromResource(name, palette);
    default:
      return;
  }
}

void CDibG::Reload(const char* name, CPalId* palette, int source) {
  switch (source) {
    case DIB_SOURCE_BMP:
      return ReloadFromBMP(name, palette);
    case DIB_SOURCE_PCX:
      return ReloadFromPCX(name, palette);
    case DIB_SOURCE_RESOURCE:
      return ReloadFromResource(name, palette);
    default:
      return;
  }
}

// A second call returns at once. The header keeps its size, which Assign relies on.
void CDibG::Destroy() {
  if (!m_bCreated) return;
  DisplayFormatStateData& s = DisplayFormatState;
  // No deleted bitmap may stay selected into the shared context.
  if (s.wingInUse && m_hBitmap != nullptr && m_bSelected && s.defaultBitmap != nullptr) {
    SelectObject(s.wingDC, s.defaultBitmap);
    // The shared state must not go on naming a surface whose bitmap is about to be deleted.
    s.selectedSurface = nullptr;
    m_bSelected = FALSE;
  }
  ReleaseMemory();
  m_bCreated = FALSE;
  m_bSelected = FALSE;
}

// Each handle is tested and then cleared, so this also works after a creation that stopped
// halfway, and calling it twice frees nothing twice.
void CDibG::ReleaseMemory() {
  if (m_hBitmap != nullptr) {
    DeleteObject(m_hBitmap);  // the pixels go with it
    m_hBitmap = nullptr;
  }
  if (m_hBitsBlock != nullptr) {
    GlobalUnlock(m_hBitsBlock);
    GlobalFree(m_hBitsBlock);
    m_hBitsBlock = nullptr;
  }
  if (m_hRowBlock != nullptr) {
    GlobalUnlock(m_hRowBlock);
    GlobalFree(m_hRowBlock);
    m_hRowBlock = nullptr;
  }
  m_pBits = nullptr;
  m_pRowTable = nullptr;
}

void CDibG::SetOwnDC(BOOL on) {
  const WinGEntryPoints& wing = DisplayFormatState.entries;
  if (on) {
    // Without the library there is nothing to make it with; nothing else uses it anyway.
    if (m_hOwnDC == nullptr && wing.WinGCreateDC != nullptr) m_hOwnDC = wing.WinGCreateDC();
  } else if (m_hOwnDC != nullptr) {
    DeleteDC(m_hOwnDC);
    m_hOwnDC = nullptr;
  }
}

// Copies only between equal sizes and otherwise does nothing. A destroyed surface still has its
// old size, so it is made again here if that matches the source.
CDibG* CDibG::Assign(CDibG* source) {
  if (source != this && source->GetWidth() == GetWidth() && source->GetHeight() == GetHeight()) {
    if (!m_bCreated) CreateCore(source->GetWidth(), source->GetHeight(), source->GetPalette());
    Copy(source, TRUE);
  }
  return this;
}

// Unlike Assign, a surface not yet created takes the source's size and palette. One already
// created with another size is left alone, while missing pixels on either side throw.
void CDibG::Copy(CDibG* source, BOOL withColours) {
  if (source == this) return;
  if (!m_bCreated) CreateCore(source->GetWidth(), source->GetHeight(), source->GetPalette());
  if (source->GetWidth() != GetWidth() || source->GetHeight() != GetHeight()) return;
  if (!IsValid() || !source->IsValid()) ThrowMemory();
  // Same size, so the same stride and row order: the whole image in one move.
  std::memcpy(m_pBits, source->m_pBits, static_cast<size_t>(GetImageSize()));
  // Only the colour table is copied; the palette pointer stays as it was.
  if (withColours) std::memcpy(m_info.colours, source->m_info.colours, sizeof m_info.colours);
}

// Right and bottom are the last pixel, not one past it: a 640 x 480 surface gives 639 and 479.
RECT* CDibG::GetRect(RECT* rect) const {
  *rect = RECT{0, 0, GetWidth() - 1, GetHeight() - 1};
  return rect;
}

SIZE* CDibG::GetSize(SIZE* size) const {
  *size = SIZE{GetWidth(), GetHeight()};
  return size;
}

HMODULE CDibG::GetResourceModule() const {
  return m_hResourceModule != nullptr ? m_hResourceModule : GetModuleHandleA(nullptr);
}

// A surface that already exists is kept as it is, whatever size is asked for, so a change of size
// needs Destroy first. The header is filled before AllocateBits, which takes its sizes from it,
// and m_bCreated is set last, so a failure leaves the surface uncreated.
void CDibG::CreateCore(int width, int height, CPalId* palette) {
  if (m_bCreated) return;
  // No memory is to be had for an empty picture or one whose size would overflow its arithmetic.
  if (width <= 0 || height <= 0 || width > kMaxDibSide || height > kMaxDibSide) ThrowMemory();
  SetWidth(width);
  SetHeight(height);
  SetPalette(palette);
  // A creation that fails gives back what it already had.
  try {
    AllocateBits();
    BuildRowTable();
  } catch (CMemoryException*) {
    ReleaseMemory();
    throw;
  }
  m_bCreated = TRUE;
}

void CDibG::SetWidth(int width) {
  m_info.header.biWidth = width;
  m_nStride = static_cast<int>(DibStride(width));
}

void CDibG::SetHeight(int height) {
  // A negative height marks a top-down picture in a Windows bitmap header: 480 is stored as -480.
  m_info.header.biHeight = DisplayFormatState.rowOrder == DIB_TOP_DOWN ? -height : height;
}

void CDibG::SetPalette(CPalId* palette) {
  m_pPalette = palette;
  // The palette is read only when the table holds real colours, and there it must not be null.
  if (ColoursAreIndices())
    WriteIndexColours();
  else
    palette->GetColours(m_info.colours);
  ApplyPaletteToShared(palette);
}

bool CDibG::ColoursAreIndices() {
  return !DisplayFormatState.wingInUse && DisplayFormatState.colourUse == DIB_PAL_COLORS;
}

void CDibG::WriteIndexColours() {
  // With DIB_PAL_COLORS, GDI reads the colour table as indices into the selected palette rather
  // than as colours.
  std::memcpy(m_info.colours, DisplayFormatState.SharedIndexInfo.indices,
              sizeof DisplayFormatState.SharedIndexInfo.indices);
}

// The pixels belong either to a WinG bitmap or to a global block, and ReleaseMemory handles both.
void CDibG::AllocateBits() {
  DisplayFormatStateData& s = DisplayFormatState;
  if (s.wingInUse) {
    m_hBitmap = s.entries.WinGCreateBitmap(s.wingDC, GetBitmapInfo(), nullptr);
    if (m_hBitmap != nullptr) m_pBits = static_cast<BYTE*>(s.entries.WinGGetDIBPointer(m_hBitmap, nullptr));
  } else {
    m_hBitsBlock = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(m_nStride) * static_cast<SIZE_T>(GetHeight()));
    // A failed allocation needs no test of its own: locking a null handle gives null, and the
    // check below throws.
    m_pBits = static_cast<BYTE*>(GlobalLock(m_hBitsBlock));
  }
  if (m_pBits == nullptr) ThrowMemory();
}

// Maps each picture row to its byte offset in the pixels. The row order must be the one SetHeight
// used, or the table and the header would disagree.
void CDibG::BuildRowTable() {
  const int height = GetHeight();
  if (m_pRowTable == nullptr) {
    m_hRowBlock = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(height) * sizeof(int));
    m_pRowTable = static_cast<int*>(GlobalLock(m_hRowBlock));
    if (m_pRowTable == nullptr) ThrowMemory();
  }
  const bool bottomUp = DisplayFormatState.rowOrder != DIB_TOP_DOWN;
  // With 480 rows and a stride of 640, bottom-up order gives row 479 offset 0 and row 0 offset
  // 306560.
  for (int i = 0; i < height; ++i) m_pRowTable[bottomUp ? height - 1 - i : i] = i * m_nStride;
}

void CDibG::ThrowMemory() const { AfxThrowMemoryException(); }
void CDibG::ThrowResource() const { AfxThrowResourceException(); }
