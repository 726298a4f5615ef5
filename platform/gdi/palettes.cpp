// Logical palettes: making, reading, selecting and realising them; the system palette's entries.
#include <algorithm>

#include "platform/gdi/device_context.h"
#include "platform/gdi/display_caps.h"
#include "platform/gdi/palette.h"
#include "platform/gdi/system_palette.h"

using gdi::Log;
using gdi::Name;

// A refused record is logged as well, with the result "null".
HPALETTE CreatePalette(const LOGPALETTE* logPalette) {
  HPALETTE made = nullptr;
  if (logPalette != nullptr && logPalette->palVersion == 0x300 && logPalette->palNumEntries >= 1 &&
      logPalette->palNumEntries <= 256) {
    auto palette = std::make_unique<gdi::PaletteObject>();
    // The array is declared with one element, but the caller's record runs on for palNumEntries;
    // the copy means the palette does not depend on that record later.
    palette->entries.assign(logPalette->palPalEntry, logPalette->palPalEntry + logPalette->palNumEntries);
    made = &gdi::AddPalette(std::move(palette));
  }
  Log("CreatePalette", logPalette != nullptr ? std::to_string(logPalette->palNumEntries) : "null", Name(made));
  return made;
}

UINT GetPaletteEntries(HPALETTE handle, UINT start, UINT count, LPPALETTEENTRY entries) {
  const gdi::PaletteObject* palette = gdi::LivePalette(handle);
  if (palette == nullptr) return 0;
  const UINT size = static_cast<UINT>(palette->entries.size());
  if (entries == nullptr) return size;
  if (start >= size) return 0;
  // The check above keeps start below size, so the unsigned subtraction cannot wrap. With 16
  // entries, start 10 and count 20, 6 are copied.
  const UINT copied = std::min(count, size - start);
  std::copy_n(palette->entries.begin() + start, copied, entries);
  return copied;
}

// Changes the context only when both handles are live. A live context always holds a palette, so a
// null answer means failure. Nothing reaches the system palette here; that waits for
// RealizePalette, which reads the background flag stored now.
HPALETTE SelectPalette(HDC dc, HPALETTE handle, BOOL forceBackground) {
  gdi::DeviceContext* context = gdi::LiveContext(dc);
  gdi::PaletteObject* palette = gdi::LivePalette(handle);
  HPALETTE previous = nullptr;
  if (context != nullptr && palette != nullptr) {
    previous = context->palette;
    context->palette = palette;
    context->paletteInBackground = forceBackground != FALSE;
  }
  Log("SelectPalette", Name(dc) + "," + Name(handle) + "," + std::to_string(forceBackground), Name(previous));
  return previous;
}

UINT RealizePalette(HDC dc) {
  gdi::DeviceContext* context = gdi::LiveContext(dc);
  // Stays GDI_ERROR for a dead context, which keeps that case apart from a realisation that
  // changed 0 entries.
  UINT changed = GDI_ERROR;
  if (context != nullptr) {
    changed = 0;
    if (GetDisplayDevice() == DisplayDevice::kPalette256)
      changed = gdi::Realize(*context->palette, context->paletteInBackground);
  }
  Log("RealizePalette", Name(dc), changed == GDI_ERROR ? "error" : std::to_string(changed));
  return changed;
}

UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT count, LPPALETTEENTRY entries) {
  if (gdi::LiveContext(dc) == nullptr || GetDisplayDevice() != DisplayDevice::kPalette256) return 0;
  // The size is answered before start is looked at, so a null buffer gets it whatever the start.
  if (entries == nullptr) return gdi::kSystemPaletteSize;
  if (start >= gdi::kSystemPaletteSize) return 0;
  const UINT copied = std::min<UINT>(count, gdi::kSystemPaletteSize - start);
  std::copy_n(gdi::SystemPaletteEntries() + start, copied, entries);
  return copied;
}

void ResetSystemPalette() { gdi::ResetSystem(); }

BOOL DeleteObject(HGDIOBJ object) {
  // Taken before the removal, since a deleted object can no longer be found by name.
  const std::string name = Name(object);
  const bool deleted = gdi::RemoveObject(object);
  Log("DeleteObject", name, deleted ? "1" : "0");
  return deleted ? TRUE : FALSE;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  gdi::DeviceContext* context = gdi::LiveContext(dc);
  gdi::BitmapObject* bitmap = gdi::LiveBitmap(object);
  HGDIOBJ previous = nullptr;
  // A palette handle ends here too, as LiveBitmap does not find it. The context stores only a
  // pointer, so the bitmap given back still exists and its owner may select or delete it.
  if (context != nullptr && bitmap != nullptr && context->kind == gdi::ContextKind::kMemory) {
    previous = context->bitmap;
    context->bitmap = bitmap;
  }
  Log("SelectObject", Name(dc) + "," + Name(object), Name(previous));
  return previous;
}

HGDIOBJ GetStockObject(int index) { return index == DEFAULT_PALETTE ? &gdi::StockPalette() : nullptr; }
