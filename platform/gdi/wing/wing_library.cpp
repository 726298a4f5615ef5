/*
 * Supplies a built-in module whose entry points create 8-bit bitmaps, expose their pixels and
 * colour tables, and copy them into other contexts. Constructing a WinGLibrary registers the
 * export table and publishes its options, which the entry points read at call time; the destructor
 * undoes both. Contexts and bitmaps live in the drawing layer's own registries, so handles are
 * looked up there before use, and a dead one gives null, 0 or FALSE. Both blits share Transfer,
 * which finds its source through SelectedBitmap.
 */
#include "platform/gdi/wing/wing_library.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/gdi/device_context.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/display_caps.h"
#include "platform/gdi/scaled_copy.h"

namespace {

// Points into the living WinGLibrary object. The constructor overwrites it and the destructor
// clears it without a check, so one such object at a time is assumed.
WinGLibraryOptions* g_options = nullptr;

// A pointer to an entry point may outlive the library object that exported it; it then works
// with the default options.
const WinGLibraryOptions& Current() {
  static const WinGLibraryOptions defaults;
  return g_options != nullptr ? *g_options : defaults;
}

// Each number gets a leading comma, so {3, 4} gives ",3,4", ready to follow a handle's name in the
// log.
std::string Numbers(std::initializer_list<long> values) {
  std::string text;
  for (long v : values) text += "," + std::to_string(v);
  return text;
}

HDC WinGCreateDC() {
  HDC made = Current().failCreateDC ? nullptr : CreateCompatibleDC(nullptr);
  gdi::Log("WinGCreateDC", "", gdi::Name(made));
  return made;
}

// Only the header is written; the caller's colour table stays as it was.
BOOL WinGRecommendDIBFormat(BITMAPINFO* info) {
  const BOOL ok = info != nullptr && !Current().failRecommend;
  if (ok) {
    info->bmiHeader = {};
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = 1;
    info->bmiHeader.biHeight = Current().recommendTopDown ? -1 : 1;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = 8;
    info->bmiHeader.biCompression = BI_RGB;
  }
  gdi::Log("WinGRecommendDIBFormat", "", std::to_string(ok));
  return ok;
}

HBITMAP WinGCreateBitmap(HDC dc, const BITMAPINFO* info, void** bits) {
  HBITMAP made = nullptr;
  const BITMAPINFOHEADER* header = info != nullptr ? &info->bmiHeader : nullptr;
  // A negative height is accepted, since it only marks a top-down picture; a zero height or a
  // width below 1 makes no bitmap.
  if (gdi::LiveContext(dc) != nullptr && header != nullptr && header->biBitCount == 8 &&
      header->biCompression == BI_RGB && header->biWidth > 0 && header->biHeight != 0) {
    auto bitmap = std::make_unique<gdi::BitmapObject>();
    bitmap->width = header->biWidth;
    bitmap->topDown = header->biHeight < 0;
    // A height of -200 is stored as 200 with topDown set, so later code can use the height as a
    // plain row count.
    bitmap->height = bitmap->topDown ? -header->biHeight : header->biHeight;
    bitmap->stride = static_cast<int>(DibStride(bitmap->width));
    bitmap->pixels.assign(static_cast<size_t>(bitmap->stride) * bitmap->height, 0);
    // The whole table is copied whatever biClrUsed says, so the caller's info must have room for
    // all of it.
    std::memcpy(bitmap->colours, info->bmiColors, sizeof bitmap->colours);
    made = &gdi::AddBitmap(std::move(bitmap));
  }
  // The pixels are looked up through the handle because the local pointer was moved from. On
  // failure the caller's pointer becomes null instead of keeping an old value.
  if (bits != nullptr) *bits = made != nullptr ? gdi::LiveBitmap(made)->pixels.data() : nullptr;
  gdi::Log("WinGCreateBitmap", gdi::Name(dc) + (header ? Numbers({header->biWidth, header->biHeight}) : ",null"),
           gdi::Name(made));
  return made;
}

void* WinGGetDIBPointer(HBITMAP handle, BITMAPINFO* info) {
  gdi::BitmapObject* bitmap = gdi::LiveBitmap(handle);
  void* pixels = nullptr;
  if (bitmap != nullptr && !bitmap->stock) {
    pixels = bitmap->pixels.data();
    // The info is optional; when given, it needs room for the full colour table behind the header.
    if (info != nullptr) {
      info->bmiHeader = {};
      info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
      info->bmiHeader.biWidth = bitmap->width;
      // The sign is put back so that the caller can tell whether the first row in memory is the
      // top or the bottom one.
      info->bmiHeader.biHeight = bitmap->topDown ? -bitmap->height : bitmap->height;
      info->bmiHeader.biPlanes = 1;
      info->bmiHeader.biBitCount = 8;
      std::memcpy(info->bmiColors, bitmap->colours, sizeof bitmap->colours);
    }
  }
  gdi::Log("WinGGetDIBPointer", gdi::Name(handle), pixels != nullptr ? "pixels" : "null");
  return pixels;
}

// The bitmap selected into a WinG context, or null when the context has none of its own.
gdi::BitmapObject* SelectedBitmap(HDC dc) {
  gdi::DeviceContext* context = gdi::LiveContext(dc);
  if (context == nullptr || context->kind != gdi::ContextKind::kMemory || context->bitmap->stock) return nullptr;
  return context->bitmap;
}

UINT WinGGetDIBColorTable(HDC dc, UINT first, UINT count, RGBQUAD* colours) {
  gdi::BitmapObject* bitmap = SelectedBitmap(dc);
  UINT copied = 0;
  if (bitmap != nullptr && colours != nullptr && first < 256) {
    // The test of first above keeps this unsigned subtraction from wrapping. With first 250 and
    // count 10, six colours are copied.
    copied = std::min(count, 256 - first);
    std::copy_n(bitmap->colours + first, copied, colours);
  }
  gdi::Log("WinGGetDIBColorTable", gdi::Name(dc) + Numbers({static_cast<long>(first), static_cast<long>(count)}),
           std::to_string(copied));
  return copied;
}

// The new colours affect later copies on the true-colour display only; on the palette display
// Transfer does not read this table.
UINT WinGSetDIBColorTable(HDC dc, UINT first, UINT count, const RGBQUAD* colours) {
  gdi::BitmapObject* bitmap = SelectedBitmap(dc);
  UINT copied = 0;
  if (bitmap != nullptr && colours != nullptr && first < 256) {
    copied = std::min(count, 256 - first);
    std::copy_n(colours, copied, bitmap->colours + first);
  }
  gdi::Log("WinGSetDIBColorTable", gdi::Name(dc) + Numbers({static_cast<long>(first), static_cast<long>(count)}),
           std::to_string(copied));
  return copied;
}

// The copy behind both blits: picture coordinates of the source bitmap, nearest-pixel scaling.
BOOL Transfer(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, int sourceWidth,
              int sourceHeight) {
  gdi::DeviceContext* target = gdi::LiveContext(dest);
  gdi::BitmapObject* bitmap = SelectedBitmap(source);
  // Negative extents are refused along with zero, so the blits never mirror, although ScaledCopy
  // could.
  if (target == nullptr || bitmap == nullptr || width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
    return FALSE;
  // On the palette display a WinG bitmap's pixels are entries of the palette realised for the
  // destination; on the true-colour display they are read through the bitmap's colour table.
  const bool paletteDisplay = GetDisplayDevice() == DisplayDevice::kPalette256;
  auto sample = [&](int column, int row, gdi::Shown& shown) {
    const int px = sourceX + column;
    const int py = sourceY + row;
    // The source rectangle may reach outside the bitmap; the destination pixels that would come
    // from there keep what they had.
    if (px < 0 || py < 0 || px >= bitmap->width || py >= bitmap->height) return false;
    const BYTE value = bitmap->Row(py)[px];
    if (paletteDisplay) {
      shown = gdi::ShowPaletteEntry(*target, value);
    } else {
      const RGBQUAD& c = bitmap->colours[value];
      shown = {gdi::PackedColour(c.rgbRed, c.rgbGreen, c.rgbBlue), 0};
    }
    return true;
  };
  auto area = target->Target();
  // End is owed only after a Begin that succeeded, so a refusal returns at once.
  if (!area || !area->Begin()) return FALSE;
  // The source spans start at 0 because sample adds sourceX and sourceY itself.
  gdi::ScaledCopy(*area, gdi::SpanOf(x, width), gdi::SpanOf(y, height), gdi::SpanOf(0, sourceWidth),
                  gdi::SpanOf(0, sourceHeight), sample);
  area->End();
  return TRUE;
}

// Equal extents on both sides make the scaling the identity: column i * width / width is i.
BOOL WinGBitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY) {
  const BOOL ok = Transfer(dest, x, y, width, height, source, sourceX, sourceY, width, height);
  gdi::Log("WinGBitBlt",
           gdi::Name(dest) + Numbers({x, y, width, height}) + "," + gdi::Name(source) + Numbers({sourceX, sourceY}),
           std::to_string(ok));
  return ok;
}

// Two source columns stretched over four destination columns are taken as 0, 0, 1, 1.
BOOL WinGStretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                    int sourceWidth, int sourceHeight) {
  const BOOL ok = Transfer(dest, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight);
  gdi::Log("WinGStretchBlt",
           gdi::Name(dest) + Numbers({x, y, width, height}) + "," + gdi::Name(source) +
               Numbers({sourceX, sourceY, sourceWidth, sourceHeight}),
           std::to_string(ok));
  return ok;
}

// The program never asks for halftone brushes or palettes; the library answers that it has none.
HBRUSH WinGCreateHalftoneBrush(HDC dc, COLORREF colour, int dither) {
  gdi::Log("WinGCreateHalftoneBrush", gdi::Name(dc) + Numbers({static_cast<long>(colour), dither}), "null");
  return nullptr;
}

HPALETTE WinGCreateHalftonePalette() {
  gdi::Log("WinGCreateHalftonePalette", "", "null");
  return nullptr;
}

// The cast drops the signature, so a caller must cast the pointer back to the function's exact
// type before calling it.
template <typename F>
FARPROC Entry(F* function) {
  return reinterpret_cast<FARPROC>(function);
}

}  // namespace

WinGLibrary::WinGLibrary(const WinGLibraryOptions& options) : options_(options) {
  // The member is published, not the parameter, which may be a temporary; changes made through
  // Options() therefore reach the next call.
  g_options = &options_;
  library_.fileName = "WING32.DLL";
  library_.exports = {
      {"WinGCreateDC", Entry(&WinGCreateDC)},
      {"WinGCreateBitmap", Entry(&WinGCreateBitmap)},
      {"WinGGetDIBPointer", Entry(&WinGGetDIBPointer)},
      {"WinGRecommendDIBFormat", Entry(&WinGRecommendDIBFormat)},
      {"WinGGetDIBColorTable", Entry(&WinGGetDIBColorTable)},
      {"WinGSetDIBColorTable", Entry(&WinGSetDIBColorTable)},
      {"WinGBitBlt", Entry(&WinGBitBlt)},
      {"WinGStretchBlt", Entry(&WinGStretchBlt)},
      {"WinGCreateHalftoneBrush", Entry(&WinGCreateHalftoneBrush)},
      {"WinGCreateHalftonePalette", Entry(&WinGCreateHalftonePalette)},
  };
  // The module is registered by address once its exports are filled, so library_ must stay in
  // place until the destructor has unregistered it.
  RegisterBuiltinLibrary(&library_);
}

WinGLibrary::~WinGLibrary() {
  UnregisterBuiltinLibrary(&library_);
  // Entry points fetched earlier fall back to the default options from here on, instead of reading
  // a destroyed object.
  g_options = nullptr;
}

WinGLibraryOptions& WinGLibrary::Options() { return options_; }

// A name that is not in the table removes nothing. Only the table changes, so a pointer fetched
// before still works.
void WinGLibrary::RemoveExport(const char* name) {
  auto& exports = library_.exports;
  exports.erase(std::remove_if(exports.begin(), exports.end(), [name](const auto& e) { return e.first == name; }),
                exports.end());
}
