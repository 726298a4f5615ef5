// What the drawing layer's handles point at, and the bookkeeping behind them. Only the drawing
// layer's own sources include this.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/dib.h"
#include "platform/gdi/gdi_object.h"
#include "platform/win/palette_entry.h"
#include "platform/win/wintypes.h"

struct HDC__ {
  virtual ~HDC__() = default;
};

namespace gdi {

struct PaletteObject : HPALETTE__ {
  int id = 0;
  bool stock = false;
  std::vector<PALETTEENTRY> entries;
  // Where each entry went at its last realisation on the palette display; empty before one.
  std::vector<BYTE> systemIndex;
};

// An 8-bit picture with its colour table: the bitmaps of memory contexts.
struct BitmapObject : HBITMAP__ {
  int id = 0;
  bool stock = false;
  int width = 0;
  int height = 0;
  bool topDown = false;
  int stride = 0;
  std::vector<BYTE> pixels;
  RGBQUAD colours[256] = {};
  // Picture row y (row 0 at the top, whatever the order in memory).
  BYTE* Row(int y) { return pixels.data() + static_cast<size_t>(topDown ? y : height - 1 - y) * stride; }
};

// Where a context's pixels go: an area with its own origin at (0, 0).
class DrawTarget {
 public:
  virtual ~DrawTarget() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Before a drawing and after it (the screen shows it then).
  virtual bool Begin() { return true; }
  virtual void End() {}
  // A point inside the area.
  virtual void Put(int x, int y, DWORD colour, BYTE systemIndex) = 0;
};

enum class ContextKind { kInformation, kDisplay, kScreen, kWindow, kMemory };

struct DeviceContext : HDC__ {
  int id = 0;
  ContextKind kind = ContextKind::kInformation;
  HWND window = nullptr;  // kWindow: whose client area
  PaletteObject* palette = nullptr;
  bool paletteInBackground = false;
  BitmapObject* bitmap = nullptr;  // kMemory only
  // Made for each drawing, since a window can move between two; null: the context draws nothing.
  virtual std::unique_ptr<DrawTarget> Target() { return nullptr; }
};

// Every live object and context, checked before a handle is trusted.
PaletteObject* LivePalette(HGDIOBJ handle);
BitmapObject* LiveBitmap(HGDIOBJ handle);
DeviceContext* LiveContext(HDC handle);
PaletteObject& AddPalette(std::unique_ptr<PaletteObject> palette);
BitmapObject& AddBitmap(std::unique_ptr<BitmapObject> bitmap);
DeviceContext& AddContext(std::unique_ptr<DeviceContext> context);
void RemoveContext(DeviceContext* context);
// Deletes a palette or bitmap; contexts holding it fall back to their stock ones.
bool RemoveObject(HGDIOBJ handle);
PaletteObject& StockPalette();
BitmapObject& StockBitmap();

void Log(std::string operation, std::string arguments, std::string result);
std::string Name(const void* handle);

// The colour and system entry a context shows for a colour, or for an entry of its palette.
struct Shown {
  DWORD colour;  // 0x00RRGGBB
  BYTE systemIndex;
};
constexpr DWORD PackedColour(BYTE red, BYTE green, BYTE blue) {
  return (DWORD{red} << 16) | (DWORD{green} << 8) | blue;
}
Shown ShowColour(const DeviceContext& context, BYTE red, BYTE green, BYTE blue);
Shown ShowPaletteEntry(const DeviceContext& context, WORD index);

}  // namespace gdi
