// Logical palettes, their selection into contexts and realisation, and the system palette.
//
// On the true-colour display a palette only names colours: drawing through it shows them as they
// are, and realising it changes nothing. On the 256-colour palette display (display_caps.h) the
// screen shows entries of the system palette, of which 0-9 and 246-255 hold the 20 reserved
// colours; realising a palette puts its colours into the other entries and remembers where each
// of its entries went. A palette realised in the foreground takes free entries first, in rising
// order, then those that other palettes hold; one realised in the background takes free entries
// only and matches the rest to the nearest colour. Entries become free again when the palette
// that held them is deleted.
#pragma once

#include "platform/gdi/gdi_object.h"
#include "platform/win/palette_entry.h"
#include "platform/win/wintypes.h"

// Entry flags: an entry of its own for colour animation; an entry that names a system entry by
// its index (in peRed and peGreen); an entry of its own even when the colour is already there.
constexpr BYTE PC_RESERVED = 0x01;
constexpr BYTE PC_EXPLICIT = 0x02;
constexpr BYTE PC_NOCOLLAPSE = 0x04;

// The entries follow the header; callers give as many as palNumEntries says.
struct LOGPALETTE {
  WORD palVersion;  // 0x300
  WORD palNumEntries;
  PALETTEENTRY palPalEntry[1];
};

// A palette of 1 to 256 entries, or null for a null record, a version other than 0x300 or a
// count out of range.
HPALETTE CreatePalette(const LOGPALETTE* logPalette);
// Copies up to `count` entries from `start`; answers how many were copied (0 for a handle that is
// no palette or a start beyond its entries). A null `entries` answers the palette's size.
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, LPPALETTEENTRY entries);
// Selects the palette into the context, in the background when `forceBackground` is TRUE;
// answers the palette it held before (null for a context or palette that is not live).
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
// Realises the context's palette; answers how many system entries it changed (0 on the
// true-colour display), or GDI_ERROR for a context that is not live.
constexpr UINT GDI_ERROR = 0xFFFFFFFFu;
UINT RealizePalette(HDC dc);
// Copies system palette entries 0..255 (the 20 reserved colours and black elsewhere on a fresh
// display). Answers how many were copied; 0 on the true-colour display, which has none.
UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT count, LPPALETTEENTRY entries);

// For tests: the system palette as a freshly started palette display has it. Choosing the display
// kind (SetDisplayDevice) does the same.
void ResetSystemPalette();
