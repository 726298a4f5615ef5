// Surfaces of the 8-bit display: the plain wrapper of a DirectDraw surface, off-screen pictures
// and the primary surface with its flip chain.
//
// A locked surface is a block of one-byte palette indices; row r starts GetRowOffset(r) bytes
// after the pointer Lock returned. The bytes between the width and the pitch of each row belong
// to no pixel, and nothing here writes them.
#pragma once

#include <vector>

#include "ddrawmgr/listpos.h"
#include "platform/ddraw/ddraw.h"

class CDirPalette;
class CDirSurface;

// Called when DirectDraw reports the surface lost; nonzero when the surface has been restored
// and the failed call may be tried once more.
using RestoreHook = BOOL (*)(CDirSurface* surface);

// CDirSurface flags.
constexpr DWORD DIRSURF_BORROWED = 0x1;  // a flip-chain member: this wrapper never releases it

// What GetKind answers.
constexpr int DIRSURF_KIND_PLAIN = 0;
constexpr int DIRSURF_KIND_PRIMARY = 1;
constexpr int DIRSURF_KIND_BITMAP = 2;

class CDirSurface {
 public:
  CDirSurface();
  virtual ~CDirSurface();
  CDirSurface(const CDirSurface&) = delete;
  CDirSurface& operator=(const CDirSurface&) = delete;

  // Wraps an existing DirectDraw surface; DIRSURF_BORROWED in flags leaves it to its owner.
  virtual BOOL Attach(IDirectDrawSurface* surface, DWORD flags);
  virtual BOOL CreateFromDesc(IDirectDraw* dd, const DDSURFACEDESC* desc);
  // Only the rectangle and pixel count; makes nothing.
  virtual BOOL SetSize(IDirectDraw* dd, int width, int height, DWORD caps = 0);
  virtual void ReleaseSurface();
  virtual BOOL IsValid() const;

  // Refill from a picture of exactly this surface's size, chosen by the name's extension: a
  // ".BMP" or ".PCX" file, or else a bitmap resource of the program.
  virtual BOOL Load(const char* name);
  virtual BOOL LoadBMP(const char* fileName);
  virtual BOOL LoadPCX(const char* fileName);
  virtual BOOL LoadBitmapResource(const char* resourceName);

  virtual int GetKind() const;
  virtual ListPosition GetPosition() const;
  virtual IDirectDrawSurface* GetDDSurface() const;
  virtual DDSURFACEDESC* GetDesc();
  virtual RECT* GetRect(RECT* out) const;
  virtual int GetWidth() const;
  virtual int GetHeight() const;
  virtual int GetPixelCount() const;
  virtual int GetRowOffset(int row) const;
  virtual int GetPitch() const;
  virtual int GetRowGap() const;
  virtual void SetPosition(ListPosition position);
  virtual BOOL SetPalette(CDirPalette* palette, int ignored = 0);
  virtual RestoreHook SetRestoreHook(RestoreHook hook);
  virtual BOOL IsContiguous() const;

  // The first byte of the area (null: the whole surface); null on failure.
  virtual BYTE* Lock(RECT* area = nullptr);
  virtual HRESULT Unlock();
  virtual HRESULT Restore();
  virtual HRESULT Blt(RECT* destArea, CDirSurface* source, RECT* sourceArea, DWORD flags,
                      DDBLTFX* effects);
  virtual HRESULT BltWhole(CDirSurface* source);
  // Unclipped: a placement that does not fit is refused and draws nothing.
  virtual HRESULT BltFast(int x, int y, CDirSurface* source, RECT* sourceArea, DWORD transFlags);
  // target null: the next surface of the chain.
  virtual HRESULT Flip(CDirSurface* target = nullptr);
  virtual HRESULT WaitFlipDone();
  virtual HRESULT Fill(BYTE index);
  // Every pixel to 0, or to 255 when white.
  virtual HRESULT Clear(BOOL white = FALSE);
  virtual void FlipVertical();
  // width x height bytes, rows one after another.
  virtual HRESULT CopyPacked(const BYTE* pixels);
  // Rows of width bytes; order 1 = top row first, anything else = bottom row first.
  virtual HRESULT CopyDIBBits(const BYTE* bits, int order);
  virtual void Tile(CDirSurface* source, BOOL useColourKey);
  virtual HRESULT GetBltStatus(DWORD flags);
  virtual HRESULT GetCaps(DDSCAPS* caps);
  virtual HRESULT GetDC(HDC* dc);
  virtual HRESULT GetFlipStatus(DWORD flags);
  virtual HRESULT ReleaseDC(HDC dc);
  virtual void EnumAttached();
  virtual int GetAttachedCount() const;
  virtual CDirSurface* GetAttached(int index) const;
  virtual HRESULT SetColorKeyRange(DWORD flags, DWORD low, DWORD high);
  virtual HRESULT SetColorKey(DWORD flags, DWORD value);
  virtual HRESULT SetDDColorKey(DWORD flags, DDCOLORKEY* key);
  virtual HRESULT SetSrcColorKey(DWORD value);
  virtual HRESULT SetDestColorKey(DWORD value);
  virtual int RefreshDesc();
  virtual BOOL Create(IDirectDraw* dd);
  virtual BOOL OnSurfaceLost();

 protected:
  // Rectangle, pixel count and row gap from the description.
  void TakeSizesFromDesc();
  // Makes an off-screen surface for a picture of that size.
  BOOL CreateForPicture(IDirectDraw* dd, int width, int height, DWORD extraCaps);
  // Runs a DirectDraw call, and once more after the restore hook brought a lost surface back.
  // A final failure is reported with the given line, except a lost surface left lost.
  template <class Call>
  HRESULT CallRestoring(int line, Call call);

  ListPosition m_position = 0;
  IDirectDrawSurface* m_surface = nullptr;
  DDSURFACEDESC m_desc{};
  DWORD m_flags = 0;
  RECT m_rect{};
  int m_pixelCount = 0;
  std::vector<CDirSurface*> m_attached;
  int m_rowGap = 0;
  RestoreHook m_restoreHook = nullptr;
};

class CDirBitmap : public CDirSurface {
 public:
  int GetKind() const override;

  // From a picture chosen as Load chooses; colourKey -1 leaves the surface without a key,
  // any other value becomes its source colour key.
  virtual BOOL CreateFromName(IDirectDraw* dd, const char* name, DWORD extraCaps, int colourKey);
  virtual BOOL CreateBlank(IDirectDraw* dd, int width, int height, DWORD extraCaps, int colourKey);
  virtual BOOL CreateFromBMP(IDirectDraw* dd, const char* fileName, DWORD extraCaps);
  virtual BOOL CreateFromPCX(IDirectDraw* dd, const char* fileName, DWORD extraCaps);
  virtual BOOL CreateFromResource(IDirectDraw* dd, const char* resourceName, DWORD extraCaps);
};

class CDirPrimary : public CDirSurface {
 public:
  BOOL CreateFromDesc(IDirectDraw* dd, const DDSURFACEDESC* desc) override;
  int GetKind() const override;

  virtual BOOL CreateChain(IDirectDraw* dd, DWORD extraCaps, DWORD descFlags, DWORD backBufferCount);
};
