// Every context, palette and bitmap call of the drawing layer, in order, as a test reads them.
// Handles appear by name: "dc3", "pal4", "bmp5" (numbered from 1 in order of making, one count
// for all kinds), "stockpal" and "stockbmp" for the stock objects, "null" for a null one and "?"
// for one that is no live object.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/win/wintypes.h"

struct GdiCall {
  std::string operation;  // the function's name: "StretchDIBits", "SelectPalette", "WinGBitBlt", ...
  // The call's values in order, separated by commas, numbers in decimal. StretchDIBits:
  // dc,xDest,yDest,destWidth,destHeight,xSrc,ySrc,srcWidth,srcHeight,colourUse,rop (in hex);
  // SelectPalette: dc,palette,forceBackground; RealizePalette: dc; SelectObject: dc,object;
  // DeleteObject: object; CreatePalette: entries; GetDC: window ("desktop", "null" or "window");
  // ReleaseDC: dc; CreateICA, CreateDCA, CreateCompatibleDC: the context made; DeleteDC: dc; the
  // WinG calls as their parameters.
  std::string arguments;
  std::string result;  // the handle made or given back, or the number answered
};

// The log keeps the last calls only: when it holds kGdiCallLogLimit, the older half is dropped.
constexpr size_t kGdiCallLogLimit = 65536;
const std::vector<GdiCall>& GdiCallLog();
void ClearGdiCallLog();
// The calls of one operation, in order.
std::vector<GdiCall> GdiCalls(const std::string& operation);

// The name the log gives a handle.
std::string GdiHandleName(const void* handle);
