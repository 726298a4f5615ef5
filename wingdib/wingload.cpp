/*
 * Finds out once whether WinG can be used and records the answer, the row order and the colour
 * table mode in DisplayFormatState. ProbeDIBFormat resets the format fields, has LoadWinG load the
 * library and resolve its functions, then asks WinG for its recommended format. LoadWinG remembers
 * its first attempt through loadTried, so later calls just return the stored result.
 */
#include "wingdib/wingload.h"

#include <iterator>
#include <type_traits>

#include "platform/gdi/display_caps.h"
#include "platform/win/modules.h"
#include "platform/win/profile.h"

DisplayFormatStateData DisplayFormatState;

namespace {
// Resolve picks these by position, so a name that moves must move there too; the assertion below
// catches a wrong count but not a wrong order.
constexpr const char* kEntryNames[] = {
    "WinGCreateDC",         "WinGCreateBitmap",     "WinGGetDIBPointer",       "WinGRecommendDIBFormat",
    "WinGGetDIBColorTable", "WinGSetDIBColorTable", "WinGBitBlt",              "WinGStretchBlt",
    "WinGCreateHalftoneBrush", "WinGCreateHalftonePalette",
};
static_assert(std::size(kEntryNames) * sizeof(FARPROC) == sizeof(WinGEntryPoints));

void LeaveProfileMessage(const char* message) {
  if (message != nullptr) WriteProfileStringA("WinG", "ProfileMessage", message);
}

// Every entry point of the library, or false when one is missing.
bool Resolve(HMODULE library, WinGEntryPoints& entries) {
  FARPROC found[std::size(kEntryNames)];
  for (size_t i = 0; i < std::size(kEntryNames); ++i) {
    found[i] = GetProcAddress(library, kEntryNames[i]);
    if (found[i] == nullptr) return false;
  }
  // The cast target is deduced from the field itself, so each pointer gets its own signature.
  // Slots are filled after all lookups succeed, which leaves entries untouched on failure.
  auto take = [&found](auto& slot, size_t i) { slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(found[i]); };
  take(entries.WinGCreateDC, 0);
  take(entries.WinGCreateBitmap, 1);
  take(entries.WinGGetDIBPointer, 2);
  take(entries.WinGRecommendDIBFormat, 3);
  take(entries.WinGGetDIBColorTable, 4);
  take(entries.WinGSetDIBColorTable, 5);
  take(entries.WinGBitBlt, 6);
  take(entries.WinGStretchBlt, 7);
  take(entries.WinGCreateHalftoneBrush, 8);
  take(entries.WinGCreateHalftonePalette, 9);
  return true;
}

void ResetHeader(BITMAPINFOHEADER& header) {
  header = {};
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biPlanes = 1;
  header.biBitCount = 8;
  header.biCompression = BI_RGB;
}

// Whether the display is a palette device; one that cannot be asked counts as not.
bool DisplayIsPaletteDevice() {
  struct InformationContext {
    HDC dc = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
    ~InformationContext() {
      if (dc != nullptr) DeleteDC(dc);
    }
  } context;
  return context.dc != nullptr && (GetDeviceCaps(context.dc, RASTERCAPS) & RC_PALETTE) != 0;
}
}  // namespace

BOOL LoadWinG(const char* message) {
  DisplayFormatStateData& s = DisplayFormatState;
  if (s.loadTried) return s.loaded;
  // Set before the attempt, so a failed load is not tried again.
  s.loadTried = 1;
  s.library = nullptr;
  LeaveProfileMessage(message);

  // A library that is not there must not bring up a box asking for it.
  const UINT previousMode = SetErrorMode(SEM_NOOPENFILEERRORBOX);
  s.library = LoadLibraryA(kWinGLibraryName);
  // The error mode belongs to the whole process, so it is put back at once, whether or not the
  // load worked.
  SetErrorMode(previousMode);
  if (s.library == nullptr) return FALSE;

  if (!Resolve(s.library, s.entries)) {
    FreeLibrary(s.library);
    s.library = nullptr;
    s.entries = {};
    return FALSE;
  }
  s.loaded = 1;
  LeaveProfileMessage(message != nullptr ? "" : nullptr);
  return TRUE;
}

void ProbeDIBFormat(const std::string& message, BOOL noWinG, int forcedRowOrder) {
  DisplayFormatStateData& s = DisplayFormatState;
  s.wingInUse = 0;
  s.loaded = 0;
  s.rowOrder = DIB_BOTTOM_UP;
  ResetHeader(s.SharedRGBInfo.header);
  ResetHeader(s.SharedIndexInfo.header);

  if (noWinG)
    s.loadTried = 1;
  else
    LoadWinG(message.c_str());

  // This second call loads nothing; it reads back the result of the one above.
  if (!noWinG && LoadWinG(nullptr)) {
    s.wingDC = s.entries.WinGCreateDC();
    SharedRGBInfoBlock recommended{};
    if (s.wingDC != nullptr && s.entries.WinGRecommendDIBFormat(reinterpret_cast<BITMAPINFO*>(&recommended))) {
      s.wingInUse = 1;
      if (forcedRowOrder != 0)
        s.rowOrder = forcedRowOrder;
      else
        s.rowOrder = recommended.header.biHeight == -1 ? DIB_TOP_DOWN : DIB_BOTTOM_UP;
    }
  }
  s.colourUse = DisplayIsPaletteDevice() ? DIB_PAL_COLORS : DIB_RGB_COLORS;
}
