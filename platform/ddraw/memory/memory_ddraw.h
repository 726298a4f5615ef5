// The headless display for tests and the render tool. Surfaces live in memory as everywhere; a
// flip of the primary chain, and a change to its palette, hand the front buffer and the 256
// entries in force to a frame hook instead of a screen. Every call is logged, and calls can be made
// to fail, surfaces to be lost and raster-operation blits to be refused.
//
// WaitForVerticalBlank returns at once and moves no clock: there is no refresh to wait for, and a
// test that needs time to pass during a wait uses the ManualClock's auto-step.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ddraw/ddraw.h"

struct MemoryDisplayMode {
  DWORD width;
  DWORD height;
  DWORD bitsPerPixel;
  DWORD refreshRate = 60;  // per second
};

struct MemoryDirectDrawOptions {
  // Every surface row holds this many bytes beyond its width (the pitch is width + pitchExtra);
  // those bytes hold gapByte and no call writes them.
  DWORD pitchExtra = 0;
  BYTE gapByte = 0xEE;
  // What EnumDisplayModes reports, in this order.
  std::vector<MemoryDisplayMode> modes = {
      {640, 480, 16}, {320, 200, 8}, {640, 480, 8}, {640, 480, 32}, {800, 600, 8}};
  // The mode before SetDisplayMode and after RestoreDisplayMode.
  MemoryDisplayMode desktop = {640, 480, 32};
  bool rasterOperations = true;  // false: Blt with DDBLT_ROP fails with DDERR_NORASTEROPHW
  bool noDisplay = false;        // DirectDrawCreate fails with DDERR_NODIRECTDRAWHW
};

// One call as the backend saw it.
struct MemoryDrawCall {
  std::string operation;  // the method's name: "DirectDrawCreate", "SetDisplayMode", "BltFast", ...
  int object;             // id of the object it was made on (0 for DirectDrawCreate)
  // The call's values in order, separated by commas, in decimal: objects as their ids (0 for
  // null), areas as left:top:right:bottom or "null". SetCooperativeLevel: flags;
  // SetDisplayMode: width,height,bits; CreateSurface: caps,flags,width,height,backBufferCount;
  // CreatePalette: caps; Lock: area,flags; Blt: destArea,source,sourceArea,flags,rop,fillColor;
  // BltFast: x,y,source,sourceArea,transFlags; Flip: override,flags; SetPalette: palette;
  // SetColorKey: flags,low,high (or flags,null); GetEntries and SetEntries: flags,first,count;
  // Release: the references left; GetAttachedSurface: caps; the waits and status calls: flags.
  std::string arguments;
  int made;  // id of the object the call made or gave (0 when none)
  HRESULT result;
};

// A presented frame. The pointers are valid during the hook only.
struct MemoryFrame {
  const BYTE* pixels;  // the front buffer: width x height indices, rows pitch bytes apart
  DWORD width;
  DWORD height;
  LONG pitch;
  const PALETTEENTRY* entries;  // the 256 entries in force (all black while no palette is attached)
  bool flipped;                 // true for a Flip, false for a palette change
};

class MemoryDirectDraw {
 public:
  virtual ~MemoryDirectDraw() = default;

  virtual const std::vector<MemoryDrawCall>& Log() const = 0;
  virtual void ClearLog() = 0;
  // The calls of one operation, in order.
  virtual std::vector<MemoryDrawCall> Calls(const std::string& operation) const = 0;

  // Makes the n-th call (1 = the next one) of the named operation from now fail with code, doing
  // nothing else. Operation names as in the log ("DirectDrawCreate" included); several faults may
  // be planned at once.
  virtual void FailCall(const std::string& operation, int n, HRESULT code) = 0;
  // Every surface made so far answers DDERR_SURFACELOST until it (or its chain) is restored, and
  // comes back with every pixel 0.
  virtual void LoseSurfaces() = 0;
  virtual void SetRasterOperations(bool supported) = 0;

  // Called for every presented frame; an empty function stops the calls.
  virtual void SetFrameHook(std::function<void(const MemoryFrame&)> hook) = 0;
  // Flips of a primary chain since the install.
  virtual int FlipCount() const = 0;

  // The mode the display is in now, and the cooperative level set last (0 before any).
  virtual MemoryDisplayMode CurrentMode() const = 0;
  virtual DWORD CooperativeLevel() const = 0;

  // Ids as the log uses them (numbered from 1 in order of making): 0 for a pointer that is no live
  // object of this backend. LiveObjects counts the DirectDraw objects, surfaces and palettes not
  // yet destroyed.
  virtual int IdOf(const IDirectDraw* object) const = 0;
  virtual int IdOf(const IDirectDrawSurface* surface) const = 0;
  virtual int IdOf(const IDirectDrawPalette* palette) const = 0;
  virtual int LiveObjects() const = 0;
};

// Installs the memory backend in place of any other and returns it. It stays valid until the next
// install; objects made before keep working against the state they were made with.
MemoryDirectDraw& InstallMemoryDirectDraw(const MemoryDirectDrawOptions& options = {});
