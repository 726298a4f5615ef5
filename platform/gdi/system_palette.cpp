/*
 * Keeps one process-wide table of 256 colours, with the palette that holds each entry, and maps
 * colours and palette indices through it. Realize gives a palette its places in the table and
 * writes the resulting map into the palette's systemIndex; ShowPaletteEntry later follows that
 * map, and ShowColour reaches it after a nearest search in the context's palette. Taking over an
 * entry does not touch the map of the palette that held it, so that palette then shows the new
 * colour there. On other displays colours are shown unchanged and the table is bypassed.
 */
#include "platform/gdi/system_palette.h"

#include <cstdlib>
#include <limits>
#include <vector>

#include "platform/gdi/display_caps.h"
#include "platform/gdi/palette.h"

namespace gdi {
namespace {

constexpr int kLowReserved = kReservedColours / 2;
// With 20 reserved colours the bounds are 10 and 246: entries 0 to 9 and 246 to 255 are fixed, and
// the 236 from 10 to 245 can be given to palettes.
constexpr int kHighReserved = kSystemPaletteSize - kReservedColours / 2;

constexpr PALETTEENTRY kReserved[kReservedColours] = {
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
    {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
    {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},
    {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
};

struct System {
  PALETTEENTRY entries[kSystemPaletteSize];
  // Null for free entries and for the reserved ones. The pointers are only compared here, so a
  // palette has to be forgotten before another can appear at its address.
  const PaletteObject* holder[kSystemPaletteSize];
};

System Fresh() {
  System s{};
  for (int i = 0; i < kLowReserved; ++i) s.entries[i] = kReserved[i];
  // Entry 246 takes kReserved[10] and entry 255 takes kReserved[19].
  for (int i = kHighReserved; i < kSystemPaletteSize; ++i) s.entries[i] = kReserved[i - kHighReserved + kLowReserved];
  return s;
}

System& Sys() {
  static System system = Fresh();
  return system;
}

bool IsReserved(int entry) { return entry < kLowReserved || entry >= kHighReserved; }

bool SameColour(const PALETTEENTRY& a, const PALETTEENTRY& b) {
  return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue;
}

int Distance(const PALETTEENTRY& a, BYTE red, BYTE green, BYTE blue) {
  return std::abs(a.peRed - red) + std::abs(a.peGreen - green) + std::abs(a.peBlue - blue);
}

// The entry nearest to the colour, the lowest of equals; `count` is at least 1.
size_t NearestEntry(const PALETTEENTRY* entries, size_t count, BYTE red, BYTE green, BYTE blue) {
  size_t best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  // The strict comparison below keeps the lowest of equals, and a distance of 0 ends the search
  // because nothing can beat it.
  for (size_t i = 0; i < count && bestDistance > 0; ++i) {
    const int d = Distance(entries[i], red, green, blue);
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

// A reserved entry, or one the palette itself holds, with exactly this colour; -1 when none.
int ExactMatch(const PaletteObject& palette, const PALETTEENTRY& colour) {
  const System& s = Sys();
  for (int i = 0; i < kSystemPaletteSize; ++i)
    if ((IsReserved(i) || s.holder[i] == &palette) && SameColour(s.entries[i], colour)) return i;
  return -1;
}

}  // namespace

const PALETTEENTRY* ReservedColours() { return kReserved; }

const PALETTEENTRY* SystemPaletteEntries() { return Sys().entries; }

// All holds are dropped, but palettes keep their systemIndex maps; they hold entries again only
// after another Realize.
void ResetSystem() { Sys() = Fresh(); }

// Places the palette's entries in order, each candidate being used at most once per call. With all
// 236 places free, a palette of 256 distinct, unreserved colours without flags puts its first 236
// there and maps the last 20 to the nearest entries.
UINT Realize(PaletteObject& palette, bool inBackground) {
  System& s = Sys();
  // The palette's own earlier entries are its to use again.
  ForgetPalette(&palette);
  // Free entries first, in rising order; a foreground palette then takes over those of others.
  std::vector<int> candidates;
  for (int i = kLowReserved; i < kHighReserved; ++i)
    if (s.holder[i] == nullptr) candidates.push_back(i);
  if (!inBackground)
    for (int i = kLowReserved; i < kHighReserved; ++i)
      if (s.holder[i] != nullptr) candidates.push_back(i);
  size_t next = 0;

  UINT changed = 0;
  palette.systemIndex.assign(palette.entries.size(), 0);
  for (size_t e = 0; e < palette.entries.size(); ++e) {
    const PALETTEENTRY& colour = palette.entries[e];
    // An explicit entry carries a system index in peRed, not a colour, and takes up no place.
    if (colour.peFlags & PC_EXPLICIT) {
      palette.systemIndex[e] = colour.peRed;
      continue;
    }
    const bool ownEntry = (colour.peFlags & (PC_RESERVED | PC_NOCOLLAPSE)) != 0;
    if (!ownEntry) {
      // Places filled earlier in this loop already belong to this palette, so a repeated colour
      // shares the first one's entry.
      const int match = ExactMatch(palette, colour);
      if (match >= 0) {
        palette.systemIndex[e] = static_cast<BYTE>(match);
        continue;
      }
    }
    if (next < candidates.size()) {
      const int taken = candidates[next++];
      // A free entry that still has this colour is not counted; one taken from another palette is,
      // even when the colour is equal.
      if (!SameColour(s.entries[taken], colour) || s.holder[taken] != nullptr) ++changed;
      s.entries[taken] = {colour.peRed, colour.peGreen, colour.peBlue, 0};
      s.holder[taken] = &palette;
      palette.systemIndex[e] = static_cast<BYTE>(taken);
    } else {
      // No candidate is left, so no later step of this call can overwrite the entry chosen here.
      palette.systemIndex[e] = NearestSystemEntry(colour.peRed, colour.peGreen, colour.peBlue);
    }
  }
  return changed;
}

// Only the hold ends; the colour stays in the table until the entry is taken again or the table is
// reset.
void ForgetPalette(const PaletteObject* palette) {
  for (auto& holder : Sys().holder)
    if (holder == palette) holder = nullptr;
}

BYTE NearestSystemEntry(BYTE red, BYTE green, BYTE blue) {
  return static_cast<BYTE>(NearestEntry(Sys().entries, kSystemPaletteSize, red, green, blue));
}

Shown ShowColour(const DeviceContext& context, BYTE red, BYTE green, BYTE blue) {
  if (GetDisplayDevice() != DisplayDevice::kPalette256)
    return {PackedColour(red, green, blue), 0};
  // A palette display shows a colour as the nearest entry of the context's palette.
  const std::vector<PALETTEENTRY>& entries = context.palette->entries;
  return ShowPaletteEntry(context, static_cast<WORD>(NearestEntry(entries.data(), entries.size(), red, green, blue)));
}

Shown ShowPaletteEntry(const DeviceContext& context, WORD index) {
  const PaletteObject& palette = *context.palette;
  // An index past the end shows entry 0, so the palette must have at least one entry.
  const PALETTEENTRY colour = index < palette.entries.size() ? palette.entries[index] : palette.entries[0];
  if (GetDisplayDevice() != DisplayDevice::kPalette256)
    return {PackedColour(colour.peRed, colour.peGreen, colour.peBlue), 0};
  BYTE entry = 0;
  // The map can be shorter than the palette before it is realised; the nearest system entry then
  // stands in.
  if (index < palette.systemIndex.size())
    entry = palette.systemIndex[index];
  else
    entry = NearestSystemEntry(colour.peRed, colour.peGreen, colour.peBlue);
  const PALETTEENTRY& shown = Sys().entries[entry];
  return {PackedColour(shown.peRed, shown.peGreen, shown.peBlue), entry};
}

}  // namespace gdi
