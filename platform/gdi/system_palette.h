// The palette display's system palette: 256 entries, the reserved colours at both ends, and which
// palette holds each of the others since it was realised. Only the drawing layer's own sources
// include this.
#pragma once

#include "platform/gdi/device_context.h"
#include "platform/win/palette_entry.h"

namespace gdi {

constexpr int kSystemPaletteSize = 256;
constexpr int kReservedColours = 20;  // the first and last ten entries

// The 20 reserved colours in the order of the stock palette: the first ten, then the last ten.
const PALETTEENTRY* ReservedColours();
const PALETTEENTRY* SystemPaletteEntries();
void ResetSystem();
// Puts the palette's colours into the system palette and records where each entry went;
// answers how many system entries changed.
UINT Realize(PaletteObject& palette, bool inBackground);
// The entries a deleted palette held become free.
void ForgetPalette(const PaletteObject* palette);
// The system entry nearest to the colour (the lowest of equals).
BYTE NearestSystemEntry(BYTE red, BYTE green, BYTE blue);

}  // namespace gdi
