/*
 * Turns colour tables in several byte orders into one GDI palette. Whatever source is read is
 * first rearranged into 256 red, green, blue entries and passed to Build, which creates the handle
 * and attaches it; file colours take one more step, through blue-first quads. For an identity
 * palette on a palette display, Build has MakeIdentity empty the system palette and rewrite the
 * entries before the handle is made. Release drops the handle and the created flag, which
 * GetColours consults through IsReady before it reads entries back.
 */
#include "wingdib/palid.h"

#include <algorithm>

#include "platform/framework/dc.h"
#include "platform/framework/exceptions.h"
#include "platform/framework/file.h"
#include "platform/framework/wnd.h"
#include "platform/gdi/display_caps.h"
#include "platform/gdi/palette.h"
#include "platform/gdi/window_dc.h"
#include "wingdib/dibg.h"
#include "wingdib/picture_files.h"

namespace {
constexpr int kEntries = 256;

// A logical palette with room for all 256 entries.
struct FullLogPalette {
  WORD palVersion = 0x300;
  WORD palNumEntries = kEntries;
  // LOGPALETTE ends in a one-entry array, so these three fields must keep its order and types for
  // Get to pass the whole block as one.
  PALETTEENTRY palPalEntry[kEntries] = {};

  const LOGPALETTE* Get() const { return reinterpret_cast<const LOGPALETTE*>(this); }
};

// A display context that deletes itself.
struct DisplayContext {
  HDC dc;
  ~DisplayContext() {
    if (dc != nullptr) DeleteDC(dc);
  }
};

bool DisplayIsPaletteDevice() {
  const DisplayContext information{CreateICA("DISPLAY", nullptr, nullptr, nullptr)};
  return information.dc != nullptr && (GetDeviceCaps(information.dc, RASTERCAPS) & RC_PALETTE) != 0;
}

// The system's reserved colours at both ends, and every entry between them animated, so that
// realising the palette after the system palette was emptied lands index for index.
void MakeIdentity(FullLogPalette& palette) {
  ClearSystemPalette();
  const DisplayContext display{CreateDCA("DISPLAY", nullptr, nullptr, nullptr)};
  // Kept within the 256 entries, whatever the display answers.
  const int n = std::clamp(GetDeviceCaps(display.dc, SIZEPALETTE), 0, kEntries);
  // Half the reserved colours sit at each end, and the limit n / 2 keeps the two halves from
  // overlapping. With 256 entries and 20 reserved, s is 10: entries 0 to 9 and 246 to 255 come
  // from the system, while 10 to 245 keep the caller's colours.
  const int s = std::clamp(GetDeviceCaps(display.dc, NUMRESERVED) / 2, 0, n / 2);
  GetSystemPaletteEntries(display.dc, 0, static_cast<UINT>(s), palette.palPalEntry);
  GetSystemPaletteEntries(display.dc, static_cast<UINT>(n - s), static_cast<UINT>(s),
                          palette.palPalEntry + kEntries - s);
  for (int i = s; i < n - s; ++i) palette.palPalEntry[i].peFlags = PC_RESERVED;
}

PALETTEENTRY Entry(BYTE red, BYTE green, BYTE blue) { return PALETTEENTRY{red, green, blue, 0}; }
}  // namespace

void CPalId::Build(const PALETTEENTRY* colours, BOOL identity) {
  FullLogPalette palette;
  // Flags in the caller's entries are dropped here; MakeIdentity sets its own afterwards.
  for (int i = 0; i < kEntries; ++i)
    palette.palPalEntry[i] = Entry(colours[i].peRed, colours[i].peGreen, colours[i].peBlue);
  if (identity && DisplayIsPaletteDevice()) MakeIdentity(palette);
  // A palette still held would be lost by the attach, so it goes first.
  if (m_hObject != nullptr) DeleteObject();
  Attach(::CreatePalette(palette.Get()));
  m_bCreated = TRUE;
}

void CPalId::BuildFromRGB(const BYTE* colours, BOOL identity) {
  PALETTEENTRY entries[kEntries];
  for (int i = 0; i < kEntries; ++i) entries[i] = Entry(colours[3 * i], colours[3 * i + 1], colours[3 * i + 2]);
  Build(entries, identity);
}

void CPalId::BuildFromRGBQuads(const BYTE* colours, BOOL identity) {
  PALETTEENTRY entries[kEntries];
  // Blue comes first in each quad, so entry 1 takes red from byte 6, green from byte 5 and blue
  // from byte 4; byte 7 is ignored.
  for (int i = 0; i < kEntries; ++i) entries[i] = Entry(colours[4 * i + 2], colours[4 * i + 1], colours[4 * i]);
  Build(entries, identity);
}

void CPalId::BuildFromBGR(const BYTE* colours, BOOL identity) {
  PALETTEENTRY entries[kEntries];
  for (int i = 0; i < kEntries; ++i) entries[i] = Entry(colours[3 * i + 2], colours[3 * i + 1], colours[3 * i]);
  Build(entries, identity);
}

void CPalId::BuildFromFile(const char* path, int fileType, BOOL identity) {
  if (fileType == DIB_SOURCE_BMP)
    LoadBMPColours(path, identity);
  else if (fileType == DIB_SOURCE_PCX)
    LoadPCXColours(path, identity);
}

void CPalId::BuildFromSystem(BOOL identity) {
  PALETTEENTRY entries[kEntries] = {};
  {
    // The colours are copied out before Build runs, because an identity build empties the system
    // palette first and would leave black between the reserved ends.
    CClientDC desktop(CWnd::GetDesktopWindow());
    GetSystemPaletteEntries(desktop.GetSafeHdc(), 0, kEntries, entries);
  }
  for (PALETTEENTRY& entry : entries) entry.peFlags = 0;
  Build(entries, identity);
}

void CPalId::Release() {
  DeleteObject();
  m_bCreated = FALSE;
}

void CPalId::GetColours(RGBQUAD* colours) {
  if (!IsReady()) return;
  PALETTEENTRY entries[kEntries] = {};
  GetPaletteEntries(0, kEntries, entries);
  for (int i = 0; i < kEntries; ++i) colours[i] = RGBQUAD{entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
}

void CPalId::LoadBMPColours(const char* path, BOOL identity) {
  BuildFromFileColours(path, ReadBmpColourTable, identity);
}

// A file too short to end in a whole palette is refused rather than read as colours nobody read.
void CPalId::LoadPCXColours(const char* path, BOOL identity) { BuildFromFileColours(path, ReadPcxPalette, identity); }

void CPalId::BuildFromFileColours(const char* path, BOOL (*read)(CFile&, BYTE*), BOOL identity) {
  CFile file;
  BYTE quads[kColourTableBytes];
  // Both failures throw before Build is reached, so a palette already held stays as it was.
  if (!file.Open(path, CFile::modeRead | CFile::typeBinary) || !read(file, quads)) ThrowResource();
  BuildFromRGBQuads(quads, identity);
}

void CPalId::ThrowMemory() const { AfxThrowMemoryException(); }
void CPalId::ThrowResource() const { AfxThrowResourceException(); }

void ClearSystemPalette() {
  const HDC screen = GetDC(nullptr);
  FullLogPalette black;
  // PC_NOCOLLAPSE gives a black entry a free system slot of its own; without it GDI would map them
  // all onto the black already there and displace nothing.
  for (PALETTEENTRY& entry : black.palPalEntry) entry = PALETTEENTRY{0, 0, 0, PC_NOCOLLAPSE};
  if (const HPALETTE palette = CreatePalette(black.Get())) {
    const HPALETTE previous = SelectPalette(screen, palette, FALSE);
    RealizePalette(screen);
    // The old palette goes back first, since a palette still selected into a device context must
    // not be deleted.
    SelectPalette(screen, previous, FALSE);
    ::DeleteObject(palette);
  }
  ReleaseDC(nullptr, screen);
}
