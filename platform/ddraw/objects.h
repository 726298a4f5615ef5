// The DirectDraw object, its surfaces and palettes, shared by every backend. Backends decide how
// the display is taken and shown (backend.h); everything else happens here.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ddraw/backend.h"
#include "platform/ddraw/pixels.h"

class DirectDrawObject;
class SurfaceObject;

class PaletteObject final : public IDirectDrawPalette {
 public:
  PaletteObject(DirectDrawObject& owner, DWORD caps, const PALETTEENTRY* entries);
  ~PaletteObject() override;
  PaletteObject(const PaletteObject&) = delete;
  PaletteObject& operator=(const PaletteObject&) = delete;

  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT GetCaps(LPDWORD caps) override;
  HRESULT GetEntries(DWORD flags, DWORD first, DWORD count, LPPALETTEENTRY entries) override;
  HRESULT SetEntries(DWORD flags, DWORD first, DWORD count, const PALETTEENTRY* entries) override;

  const PALETTEENTRY* Entries() const { return entries_; }
  int Id() const { return id_; }
  DirectDrawObject& Owner() const { return owner_; }

 private:
  DirectDrawObject& owner_;
  int id_;
  ULONG refs_ = 1;
  DWORD caps_;
  PALETTEENTRY entries_[256];
};

// The surfaces made by one CreateSurface: a flip chain, or a single surface. The first member is
// the one CreateSurface gave; the chain ends when it does.
struct SurfaceChain {
  std::vector<std::unique_ptr<SurfaceObject>> members;
  PaletteObject* palette = nullptr;  // holds a reference
  bool primary = false;
  bool lost = false;
};

class SurfaceObject final : public IDirectDrawSurface {
 public:
  SurfaceObject(DirectDrawObject& owner, SurfaceChain& chain, DWORD caps, DWORD width,
                DWORD height);
  ~SurfaceObject() override;
  SurfaceObject(const SurfaceObject&) = delete;
  SurfaceObject& operator=(const SurfaceObject&) = delete;

  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT GetAttachedSurface(LPDDSCAPS caps, LPDIRECTDRAWSURFACE* attached) override;
  HRESULT EnumAttachedSurfaces(LPVOID context, LPDDENUMSURFACESCALLBACK callback) override;
  HRESULT GetCaps(LPDDSCAPS caps) override;
  HRESULT GetSurfaceDesc(LPDDSURFACEDESC desc) override;
  HRESULT Lock(LPRECT area, LPDDSURFACEDESC desc, DWORD flags, LPVOID event) override;
  HRESULT Unlock(LPVOID surfaceData) override;
  HRESULT Blt(LPRECT destArea, LPDIRECTDRAWSURFACE source, LPRECT sourceArea, DWORD flags,
              LPDDBLTFX effects) override;
  HRESULT BltFast(DWORD x, DWORD y, LPDIRECTDRAWSURFACE source, LPRECT sourceArea,
                  DWORD transFlags) override;
  HRESULT GetBltStatus(DWORD flags) override;
  HRESULT Flip(LPDIRECTDRAWSURFACE override, DWORD flags) override;
  HRESULT GetFlipStatus(DWORD flags) override;
  HRESULT SetPalette(LPDIRECTDRAWPALETTE palette) override;
  HRESULT GetPalette(LPDIRECTDRAWPALETTE* palette) override;
  HRESULT SetColorKey(DWORD flags, LPDDCOLORKEY key) override;
  HRESULT GetColorKey(DWORD flags, LPDDCOLORKEY key) override;
  HRESULT IsLost() override;
  HRESULT Restore() override;
  HRESULT GetDC(HDC* dc) override;
  HRESULT ReleaseDC(HDC dc) override;

  int Id() const { return id_; }
  DirectDrawObject& Owner() const { return owner_; }
  const BYTE* Pixels() const { return memory_.data(); }
  DWORD Width() const { return width_; }
  DWORD Height() const { return height_; }
  LONG Pitch() const { return pitch_; }
  void SetKey(DWORD flags, const DDCOLORKEY& key);
  // Every pixel to 0; the bytes beyond the width stay.
  void ForgetPixels();

 private:
  // A copy of a source area that may overlap the destination on the same surface.
  struct Snapshot;

  struct Key {
    bool set = false;
    KeyRange range{1, 0};
    DDCOLORKEY asGiven{};
    DWORD flags = 0;
  };

  bool IsRoot() const;
  int Index() const;
  void Describe(DDSURFACEDESC& desc) const;
  PixelArea Area(const RECT& rect);
  ConstPixelArea Area(const RECT& rect) const;
  bool ReadArea(const RECT* given, RECT& rect) const;
  HRESULT CheckBlitSource(SurfaceObject* source) const;
  ConstPixelArea SourcePixels(const SurfaceObject& source, const RECT& from, Snapshot& copy) const;
  HRESULT DoBlt(RECT* destArea, SurfaceObject* source, RECT* sourceArea, DWORD flags,
                const DDBLTFX* effects);
  HRESULT DoBltFast(DWORD x, DWORD y, SurfaceObject* source, RECT* sourceArea, DWORD transFlags);
  HRESULT DoFlip(SurfaceObject* override);
  HRESULT StatusCall(const char* operation, DWORD flags, DWORD canFlag, DWORD doneFlag);

  DirectDrawObject& owner_;
  SurfaceChain& chain_;
  int id_;
  ULONG refs_ = 1;
  DWORD caps_;
  DWORD width_;
  DWORD height_;
  LONG pitch_;
  std::vector<BYTE> memory_;
  bool locked_ = false;
  Key sourceKey_;
  Key destKey_;
};

class DirectDrawObject final : public IDirectDraw {
 public:
  explicit DirectDrawObject(std::unique_ptr<DisplayBackend> backend);
  ~DirectDrawObject() override;
  DirectDrawObject(const DirectDrawObject&) = delete;
  DirectDrawObject& operator=(const DirectDrawObject&) = delete;

  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT SetCooperativeLevel(HWND window, DWORD flags) override;
  HRESULT GetCaps(LPDDCAPS driverCaps, LPDDCAPS emulationCaps) override;
  HRESULT EnumDisplayModes(DWORD flags, LPDDSURFACEDESC filter, LPVOID context,
                           LPDDENUMMODESCALLBACK callback) override;
  HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel) override;
  HRESULT RestoreDisplayMode() override;
  HRESULT CreateSurface(LPDDSURFACEDESC desc, LPDIRECTDRAWSURFACE* surface,
                        LPUNKNOWN outer) override;
  HRESULT CreatePalette(DWORD caps, const PALETTEENTRY* entries, LPDIRECTDRAWPALETTE* palette,
                        LPUNKNOWN outer) override;
  HRESULT WaitForVerticalBlank(DWORD flags, LPVOID event) override;

  int Id() const { return id_; }
  DisplayBackend& Backend() { return *backend_; }
  bool TearingDown() const { return tearingDown_; }

  // Runs one interface call: the fault plan first, then the body, then the log.
  template <class Body, class Arguments>
  HRESULT Call(const char* operation, int object, Arguments&& arguments, Body&& body,
               const int* made = nullptr) {
    HRESULT result = backend_->BeforeCall(operation);
    if (result == DD_OK) result = body();
    if (backend_->Logging()) {
      backend_->AfterCall(operation, object, arguments(), made != nullptr ? *made : 0, result);
    }
    return result;
  }
  void LogRelease(const char* operation, int object, ULONG remaining);

  void DestroyChain(SurfaceChain* chain);
  void DestroyPalette(PaletteObject* palette);
  // The primary chain's palette changed (or one was attached): show the front buffer again.
  void PaletteChanged(const PaletteObject* palette);
  void PresentPrimary();
  void LoseAll();

 private:
  HRESULT DoCreateSurface(const DDSURFACEDESC& desc, LPDIRECTDRAWSURFACE* surface);
  DisplayFrame PrimaryFrame() const;

  std::unique_ptr<DisplayBackend> backend_;  // first: the objects below report to it as they go
  int id_;
  ULONG refs_ = 1;
  DWORD level_ = 0;
  DisplayMode mode_;
  bool modeSet_ = false;
  std::vector<std::unique_ptr<SurfaceChain>> chains_;
  std::vector<std::unique_ptr<PaletteObject>> palettes_;
  SurfaceChain* primary_ = nullptr;
  bool tearingDown_ = false;
};

// Argument texts for the call log.
namespace call_args {
std::string Number(std::int64_t value);
std::string Area(const RECT* area);
std::string Join(std::initializer_list<std::string> parts);
}  // namespace call_args

// The description of an 8-bit palettised, 16-bit (5-6-5) or 32-bit (8-8-8) pixel format.
DDPIXELFORMAT PixelFormatFor(DWORD bitsPerPixel);
