// How a display backend plugs in under the shared DirectDraw objects. Only the backends use this.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ddraw/ddraw.h"

// Makes a DirectDraw object, or fails with a result code. An empty function means no display.
using DirectDrawFactory = std::function<HRESULT(LPDIRECTDRAW* object)>;

void SetDirectDrawFactory(DirectDrawFactory factory);

struct DisplayMode {
  DWORD width;
  DWORD height;
  DWORD bitsPerPixel;
  DWORD refreshRate;  // per second; 0 when unknown
};

// What the display shows: the primary chain's front buffer and the 256 entries in force.
struct DisplayFrame {
  const BYTE* pixels;
  DWORD width;
  DWORD height;
  LONG pitch;
  const PALETTEENTRY* entries;
};

// The modes a display offers when it changes no mode of the screen but scales each picture size
// to it: the picture sizes the show and its peers ask for, then the desktop's own when it is none
// of them.
std::vector<DisplayMode> OfferedModes(const DisplayMode& desktop);

enum class DisplayObjectKind { kDirectDraw, kSurface, kPalette };

// One backend instance serves one DirectDraw object and goes with it. Every call comes on the
// window's thread.
class DisplayBackend {
 public:
  virtual ~DisplayBackend() = default;

  // The modes EnumDisplayModes offers, in order, and the mode the display is in before any
  // SetDisplayMode (and after RestoreDisplayMode).
  virtual std::vector<DisplayMode> Modes() = 0;
  virtual DisplayMode DesktopMode() = 0;
  // Called after the shared checks of the flags; the backend takes the window as it needs.
  virtual HRESULT SetCooperativeLevel(HWND window, DWORD flags) = 0;
  // A mode from Modes() with 8 bits per pixel.
  virtual HRESULT SetDisplayMode(const DisplayMode& mode) = 0;
  virtual void RestoreDisplayMode() = 0;

  // A flip of the primary chain: show its new front buffer. Returns no sooner than one display
  // refresh after the previous flip.
  virtual void Present(const DisplayFrame& frame) = 0;
  // The palette of the primary chain changed, or a palette was attached to it: show the front
  // buffer again with the new entries.
  virtual void PaletteChanged(const DisplayFrame& frame) = 0;
  virtual void WaitForVerticalBlank() = 0;
  // Gives the frame the display shows now (false while there is no primary surface), for a
  // backend that shows it again on its own. The DirectDraw object sets it when it is made and
  // clears it before it goes.
  using FrameSource = std::function<bool(DisplayFrame& frame)>;
  virtual void SetFrameSource(FrameSource /*source*/) {}

  // How surface memory is laid out: the row distance for a width (at least the width), and the
  // value of the bytes between width and pitch.
  virtual LONG PitchFor(DWORD width) { return static_cast<LONG>(width); }
  virtual BYTE GapByte() { return 0; }
  // Whether Blt with DDBLT_ROP is supported.
  virtual bool RasterOperations() { return true; }

  // Call log and fault plan. ObjectMade answers the id the log uses for a new object (the
  // interface pointer); BeforeCall may fail a call with a code before it does anything; AfterCall
  // sees its outcome, with its arguments (composed only while Logging answers true) and the id of
  // the object it made, if any.
  virtual int ObjectMade(DisplayObjectKind /*kind*/, const void* /*object*/) { return 0; }
  virtual void ObjectGone(const void* /*object*/) {}
  virtual HRESULT BeforeCall(const char* /*operation*/) { return DD_OK; }
  virtual bool Logging() { return false; }
  virtual void AfterCall(const char* /*operation*/, int /*object*/, const std::string& /*arguments*/,
                         int /*made*/, HRESULT /*result*/) {}
};

// Makes a DirectDraw object that owns the backend.
HRESULT CreateDirectDrawObject(std::unique_ptr<DisplayBackend> backend, LPDIRECTDRAW* out);
// From now on every surface of the object reports DDERR_SURFACELOST until it is restored.
void LoseSurfaces(LPDIRECTDRAW object);
