/*
 * Selects and realises a palette for the length of a scope, and separately publishes a palette's
 * colours to the shared tables. Only the desktop's context is restored afterwards; WinG's keeps
 * the palette.
 */
#include "wingdib/palette_realisation.h"

#include "platform/framework/wnd.h"
#include "platform/gdi/palette.h"
#include "wingdib/palid.h"
#include "wingdib/wingload.h"

PaletteRealisation::PaletteRealisation(CPalId* palette) : desktop_(CWnd::GetDesktopWindow()) {
  const DisplayFormatStateData& s = DisplayFormatState;
  // previous_ stays null here, which makes the destructor leave the desktop alone.
  if (!s.wingInUse) return;
  const HPALETTE handle = static_cast<HPALETTE>(palette->GetSafeHandle());
  previous_ = SelectPalette(desktop_.GetSafeHdc(), handle, FALSE);
  RealizePalette(desktop_.GetSafeHdc());
  SelectPalette(s.wingDC, handle, FALSE);
  RealizePalette(s.wingDC);
}

PaletteRealisation::~PaletteRealisation() {
  if (previous_ != nullptr) SelectPalette(desktop_.GetSafeHdc(), previous_, FALSE);
}

void ApplyPaletteToShared(CPalId* palette) {
  DisplayFormatStateData& s = DisplayFormatState;
  const HPALETTE handle = static_cast<HPALETTE>(palette->GetSafeHandle());
  if (s.wingInUse) {
    SelectPalette(s.wingDC, handle, FALSE);
    RealizePalette(s.wingDC);
  }
  // Zeroed first, so entries past the end of a shorter palette come out black.
  PALETTEENTRY entries[256] = {};
  GetPaletteEntries(handle, 0, 256, entries);
  for (int i = 0; i < 256; ++i) {
    s.SharedRGBInfo.colours[i] = RGBQUAD{entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
    // Each index names itself, so pixel values select palette entries directly under
    // DIB_PAL_COLORS.
    s.SharedIndexInfo.indices[i] = static_cast<WORD>(i);
  }
}
