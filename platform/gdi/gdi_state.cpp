// The live objects and contexts of the drawing layer, their names in the call log, and the log.
#include <algorithm>

#include "platform/gdi/call_log.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/system_palette.h"

namespace gdi {
namespace {

// These lists own the objects; contexts only point at their palette and bitmap. Each item sits
// behind a unique_ptr so that its address, which is the handle given out, stays the same when a
// vector grows.
struct State {
  std::vector<std::unique_ptr<PaletteObject>> palettes;
  std::vector<std::unique_ptr<BitmapObject>> bitmaps;
  std::vector<std::unique_ptr<DeviceContext>> contexts;
  std::vector<GdiCall> log;
  // One count for all three lists, which ClearGdiCallLog leaves alone: after dc1 and pal2 the next
  // bitmap is bmp3, even on a cleared log.
  int lastId = 0;
};

State& S() {
  static State state;
  return state;
}

// The handle is compared by address and not followed, so one whose object is gone can still be
// asked about. The cast to H brings both sides to the same base type first.
template <typename T, typename H>
T* Find(const std::vector<std::unique_ptr<T>>& all, H handle) {
  if (handle == nullptr) return nullptr;
  for (const auto& item : all)
    if (static_cast<H>(item.get()) == handle) return item.get();
  return nullptr;
}

PaletteObject MakeStockPalette() {
  PaletteObject palette;
  palette.stock = true;
  const PALETTEENTRY* reserved = ReservedColours();
  for (int i = 0; i < kReservedColours; ++i) palette.entries.push_back(reserved[i]);
  return palette;
}

// One pixel of index 0 in an all-zero colour table, so black. The stride is what DibStride gives
// for width 1: (1 + 3) / 4 * 4 = 4 bytes.
BitmapObject MakeStockBitmap() {
  BitmapObject bitmap;
  bitmap.stock = true;
  bitmap.width = 1;
  bitmap.height = 1;
  bitmap.stride = 4;
  bitmap.pixels.assign(4, 0);
  return bitmap;
}

}  // namespace

// The stock palette is not in the list, so it is matched on its own first.
PaletteObject* LivePalette(HGDIOBJ handle) {
  if (handle == static_cast<HGDIOBJ>(&StockPalette())) return &StockPalette();
  return Find<PaletteObject, HGDIOBJ>(S().palettes, handle);
}

BitmapObject* LiveBitmap(HGDIOBJ handle) {
  if (handle == static_cast<HGDIOBJ>(&StockBitmap())) return &StockBitmap();
  return Find<BitmapObject, HGDIOBJ>(S().bitmaps, handle);
}

DeviceContext* LiveContext(HDC handle) { return Find<DeviceContext, HDC>(S().contexts, handle); }

PaletteObject& AddPalette(std::unique_ptr<PaletteObject> palette) {
  palette->id = ++S().lastId;
  S().palettes.push_back(std::move(palette));
  return *S().palettes.back();
}

BitmapObject& AddBitmap(std::unique_ptr<BitmapObject> bitmap) {
  bitmap->id = ++S().lastId;
  S().bitmaps.push_back(std::move(bitmap));
  return *S().bitmaps.back();
}

// Every listed context has a palette from here on, so callers follow context->palette without a
// null check. The bitmap stays null for kinds other than kMemory.
DeviceContext& AddContext(std::unique_ptr<DeviceContext> context) {
  context->id = ++S().lastId;
  context->palette = &StockPalette();
  if (context->kind == ContextKind::kMemory) context->bitmap = &StockBitmap();
  S().contexts.push_back(std::move(context));
  return *S().contexts.back();
}

// Destroys the context, so the caller's pointer is dead afterwards; its palette and bitmap live
// on, as the context did not own them.
void RemoveContext(DeviceContext* context) {
  auto& all = S().contexts;
  all.erase(std::remove_if(all.begin(), all.end(), [context](const auto& c) { return c.get() == context; }), all.end());
}

// Contexts are moved to the stock object before the erase, which destroys the one they point at.
// The stock objects are in neither list, so a request to delete one falls through to false.
bool RemoveObject(HGDIOBJ handle) {
  State& s = S();
  if (PaletteObject* palette = Find<PaletteObject, HGDIOBJ>(s.palettes, handle)) {
    for (auto& c : s.contexts)
      if (c->palette == palette) c->palette = &StockPalette();
    // Has to run before the erase, while the pointer still names a live palette.
    ForgetPalette(palette);
    s.palettes.erase(std::find_if(s.palettes.begin(), s.palettes.end(), [palette](const auto& p) { return p.get() == palette; }));
    return true;
  }
  if (BitmapObject* bitmap = Find<BitmapObject, HGDIOBJ>(s.bitmaps, handle)) {
    for (auto& c : s.contexts)
      if (c->bitmap == bitmap) c->bitmap = &StockBitmap();
    s.bitmaps.erase(std::find_if(s.bitmaps.begin(), s.bitmaps.end(), [bitmap](const auto& b) { return b.get() == bitmap; }));
    return true;
  }
  return false;
}

PaletteObject& StockPalette() {
  static PaletteObject palette = MakeStockPalette();
  return palette;
}

BitmapObject& StockBitmap() {
  static BitmapObject bitmap = MakeStockBitmap();
  return bitmap;
}

void Log(std::string operation, std::string arguments, std::string result) {
  // A program that draws for hours must not grow without end: past the limit the older half goes.
  auto& log = S().log;
  // At 65536 calls the first 32768 go, and the new one brings the log to 32769. Dropping half at
  // once keeps the costly shifting of the vector rare.
  if (log.size() >= kGdiCallLogLimit) log.erase(log.begin(), log.begin() + kGdiCallLogLimit / 2);
  log.push_back({std::move(operation), std::move(arguments), std::move(result)});
}

// A void pointer has lost its type, so each object is cast to its handle's base type before the
// addresses are compared.
std::string Name(const void* handle) {
  if (handle == nullptr) return "null";
  State& s = S();
  for (const auto& c : s.contexts)
    if (static_cast<const void*>(static_cast<HDC>(c.get())) == handle) return "dc" + std::to_string(c->id);
  if (handle == static_cast<const void*>(static_cast<HGDIOBJ>(&StockPalette()))) return "stockpal";
  if (handle == static_cast<const void*>(static_cast<HGDIOBJ>(&StockBitmap()))) return "stockbmp";
  for (const auto& p : s.palettes)
    if (static_cast<const void*>(static_cast<HGDIOBJ>(p.get())) == handle) return "pal" + std::to_string(p->id);
  for (const auto& b : s.bitmaps)
    if (static_cast<const void*>(static_cast<HGDIOBJ>(b.get())) == handle) return "bmp" + std::to_string(b->id);
  return "?";
}

}  // namespace gdi

// This is the live log and not a copy: later calls appear in it, and iterators or element
// references may not outlast the next Log.
const std::vector<GdiCall>& GdiCallLog() { return gdi::S().log; }

void ClearGdiCallLog() { gdi::S().log.clear(); }

std::vector<GdiCall> GdiCalls(const std::string& operation) {
  std::vector<GdiCall> calls;
  for (const GdiCall& call : gdi::S().log)
    if (call.operation == operation) calls.push_back(call);
  return calls;
}

std::string GdiHandleName(const void* handle) { return gdi::Name(handle); }
