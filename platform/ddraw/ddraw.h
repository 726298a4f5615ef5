// The display interface the saver is written against: a DirectDraw object that takes the display,
// sets its mode and makes surfaces and palettes; 8-bit palettised surfaces in memory, a primary
// surface with its flip chain, blits with colour keys, colour fills and raster-operation fills; and
// 256-entry palettes.
//
// Every call returns DD_OK (exactly 0) on success. A record whose dwSize does not hold its size
// value (DDSURFACEDESC_SIZE, DDCAPS_SIZE, DDBLTFX_SIZE, DDPIXELFORMAT_SIZE) is refused with
// DDERR_INVALIDPARAMS, and so is a null pointer where a record or an out-pointer is needed.
//
// Surfaces are always one byte per pixel (palette indices), whatever the display mode's depth.
// Row r of a surface starts r * lPitch bytes after its first byte; the pitch may be larger than the
// width, and the bytes between the width and the pitch belong to no pixel: no call writes them.
//
// Lifetime: the DirectDraw object owns everything it made. Releasing a surface or palette to no
// references destroys it earlier; releasing the DirectDraw object to no references destroys every
// surface and palette still alive, so pointers to them must not be used afterwards. The members of
// a flip chain live as long as the chain's first surface: releasing that one ends the chain.
//
// Which display DirectDrawCreate gives is chosen once at start-up by installing a backend
// (platform/ddraw/sdl/sdl_ddraw.h for the program, platform/ddraw/memory/memory_ddraw.h for tests
// and headless runs). With no backend installed there is no display.
#pragma once

#include <cstddef>

#include "platform/win/palette_entry.h"
#include "platform/win/wintypes.h"

// Driver identifiers and outer objects exist only as pointer types: the default display is the only
// one, and objects cannot be aggregated.
struct GUID;
struct IUnknown;
using LPGUID = GUID*;
using LPUNKNOWN = IUnknown*;

// Result codes.
constexpr HRESULT DD_OK = 0;
constexpr HRESULT DDERR_UNSUPPORTED = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT DDERR_GENERIC = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT DDERR_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT DDERR_INVALIDPARAMS = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT DDERR_INVALIDCAPS = static_cast<HRESULT>(0x88760064u);
constexpr HRESULT DDERR_INVALIDMODE = static_cast<HRESULT>(0x88760078u);
constexpr HRESULT DDERR_INVALIDOBJECT = static_cast<HRESULT>(0x88760082u);
constexpr HRESULT DDERR_INVALIDRECT = static_cast<HRESULT>(0x88760096u);
constexpr HRESULT DDERR_LOCKEDSURFACES = static_cast<HRESULT>(0x887600A0u);
constexpr HRESULT DDERR_NO3D = static_cast<HRESULT>(0x887600AAu);
constexpr HRESULT DDERR_NOALPHAHW = static_cast<HRESULT>(0x887600B4u);
constexpr HRESULT DDERR_NOCOLORCONVHW = static_cast<HRESULT>(0x887600D2u);
constexpr HRESULT DDERR_NOCOOPERATIVELEVELSET = static_cast<HRESULT>(0x887600D4u);
constexpr HRESULT DDERR_NOEXCLUSIVEMODE = static_cast<HRESULT>(0x887600E1u);
constexpr HRESULT DDERR_NOGDI = static_cast<HRESULT>(0x887600F0u);
constexpr HRESULT DDERR_NOTFOUND = static_cast<HRESULT>(0x887600FFu);
constexpr HRESULT DDERR_NOOVERLAYHW = static_cast<HRESULT>(0x88760104u);
constexpr HRESULT DDERR_NORASTEROPHW = static_cast<HRESULT>(0x88760118u);
constexpr HRESULT DDERR_NOROTATEHW = static_cast<HRESULT>(0x88760122u);
constexpr HRESULT DDERR_NOSTRETCHHW = static_cast<HRESULT>(0x88760136u);
constexpr HRESULT DDERR_NOT8BITCOLOR = static_cast<HRESULT>(0x88760140u);
constexpr HRESULT DDERR_NOTEXTUREHW = static_cast<HRESULT>(0x8876014Au);
constexpr HRESULT DDERR_NOVSYNCHW = static_cast<HRESULT>(0x8876014Fu);
constexpr HRESULT DDERR_NOZBUFFERHW = static_cast<HRESULT>(0x88760154u);
constexpr HRESULT DDERR_OUTOFCAPS = static_cast<HRESULT>(0x88760168u);
constexpr HRESULT DDERR_OUTOFVIDEOMEMORY = static_cast<HRESULT>(0x8876017Cu);
constexpr HRESULT DDERR_PALETTEBUSY = static_cast<HRESULT>(0x88760183u);
constexpr HRESULT DDERR_SURFACEBUSY = static_cast<HRESULT>(0x887601AEu);
constexpr HRESULT DDERR_SURFACEISOBSCURED = static_cast<HRESULT>(0x887601B8u);
constexpr HRESULT DDERR_SURFACELOST = static_cast<HRESULT>(0x887601C2u);
constexpr HRESULT DDERR_SURFACENOTATTACHED = static_cast<HRESULT>(0x887601CCu);
constexpr HRESULT DDERR_TOOBIGSIZE = static_cast<HRESULT>(0x887601E0u);
constexpr HRESULT DDERR_TOOBIGWIDTH = static_cast<HRESULT>(0x887601EAu);
constexpr HRESULT DDERR_VERTICALBLANKINPROGRESS = static_cast<HRESULT>(0x88760219u);
constexpr HRESULT DDERR_WASSTILLDRAWING = static_cast<HRESULT>(0x8876021Cu);
constexpr HRESULT DDERR_XALIGN = static_cast<HRESULT>(0x88760230u);
constexpr HRESULT DDERR_DIRECTDRAWALREADYCREATED = static_cast<HRESULT>(0x88760232u);
constexpr HRESULT DDERR_NODIRECTDRAWHW = static_cast<HRESULT>(0x88760233u);
constexpr HRESULT DDERR_PRIMARYSURFACEALREADYEXISTS = static_cast<HRESULT>(0x88760234u);
constexpr HRESULT DDERR_HWNDSUBCLASSED = static_cast<HRESULT>(0x8876023Au);
constexpr HRESULT DDERR_HWNDALREADYSET = static_cast<HRESULT>(0x8876023Bu);
constexpr HRESULT DDERR_NOPALETTEHW = static_cast<HRESULT>(0x8876023Du);
constexpr HRESULT DDERR_EXCLUSIVEMODEALREADYSET = static_cast<HRESULT>(0x88760245u);
constexpr HRESULT DDERR_NOTPAGELOCKED = static_cast<HRESULT>(0x88760248u);

// Record size values, written into dwSize by the caller. DDSURFACEDESC_SIZE is the record's size
// on a 32-bit build; on a 64-bit build the record itself is larger because of its pointer.
constexpr DWORD DDSURFACEDESC_SIZE = 108;
constexpr DWORD DDCAPS_SIZE = 172;
constexpr DWORD DDBLTFX_SIZE = 100;
constexpr DWORD DDPIXELFORMAT_SIZE = 32;

// Cooperative levels (IDirectDraw::SetCooperativeLevel). Exactly one of DDSCL_NORMAL and
// DDSCL_EXCLUSIVE; DDSCL_FULLSCREEN goes with DDSCL_EXCLUSIVE only. Setting the display mode and
// making a flip chain need the exclusive full-screen level.
constexpr DWORD DDSCL_FULLSCREEN = 0x01;
constexpr DWORD DDSCL_NORMAL = 0x08;
constexpr DWORD DDSCL_EXCLUSIVE = 0x10;

// Surface capabilities (DDSCAPS::dwCaps).
constexpr DWORD DDSCAPS_BACKBUFFER = 0x04;       // the first back buffer of a flip chain
constexpr DWORD DDSCAPS_COMPLEX = 0x08;          // made together with attached surfaces
constexpr DWORD DDSCAPS_FLIP = 0x10;             // a member of a flip chain
constexpr DWORD DDSCAPS_FRONTBUFFER = 0x20;      // the first surface of a flip chain
constexpr DWORD DDSCAPS_OFFSCREENPLAIN = 0x40;   // a plain surface that is never shown
constexpr DWORD DDSCAPS_PRIMARYSURFACE = 0x200;  // what the display shows
constexpr DWORD DDSCAPS_SYSTEMMEMORY = 0x800;    // every surface here lives in system memory
constexpr DWORD DDSCAPS_VISIBLE = 0x8000;        // currently shown

// Which fields of a DDSURFACEDESC hold values (DDSURFACEDESC::dwFlags). CreateSurface reads
// ddsCaps whether or not DDSD_CAPS is set (a cleared record asks for no capabilities).
constexpr DWORD DDSD_CAPS = 0x01;
constexpr DWORD DDSD_HEIGHT = 0x02;
constexpr DWORD DDSD_WIDTH = 0x04;
constexpr DWORD DDSD_PITCH = 0x08;
constexpr DWORD DDSD_BACKBUFFERCOUNT = 0x20;
constexpr DWORD DDSD_REFRESHRATE = 0x40;
constexpr DWORD DDSD_LPSURFACE = 0x800;
constexpr DWORD DDSD_PIXELFORMAT = 0x1000;
constexpr DWORD DDSD_CKDESTBLT = 0x4000;
constexpr DWORD DDSD_CKSRCBLT = 0x10000;

// Pixel format kinds (DDPIXELFORMAT::dwFlags).
constexpr DWORD DDPF_PALETTEINDEXED8 = 0x20;
constexpr DWORD DDPF_RGB = 0x40;

// Palette capabilities (IDirectDraw::CreatePalette). DDPCAPS_8BIT is required: palettes have 256
// entries. DDPCAPS_ALLOW256 is accepted (every entry may be set anyway).
constexpr DWORD DDPCAPS_8BIT = 0x04;
constexpr DWORD DDPCAPS_ALLOW256 = 0x40;

// Lock flags (IDirectDrawSurface::Lock). Locking never has to wait here; DDLOCK_WAIT is accepted.
constexpr DWORD DDLOCK_WAIT = 0x01;

// Blt flags. DDBLT_COLORFILL fills the destination area with DDBLTFX::dwFillColor (its low byte);
// DDBLT_ROP applies DDBLTFX::dwROP, of which BLACKNESS (every pixel index 0) and WHITENESS (every
// pixel index 255) are supported (others: DDERR_NORASTEROPHW); DDBLT_KEYSRC copies only the source
// pixels outside the source surface's DDCKEY_SRCBLT key; DDBLT_WAIT is accepted.
constexpr DWORD DDBLT_COLORFILL = 0x400;
constexpr DWORD DDBLT_KEYSRC = 0x8000;
constexpr DWORD DDBLT_ROP = 0x20000;
constexpr DWORD DDBLT_WAIT = 0x1000000;

// Raster operations (DDBLTFX::dwROP).
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// BltFast transfer flags: at most one of the colour keys.
constexpr DWORD DDBLTFAST_NOCOLORKEY = 0x00;
constexpr DWORD DDBLTFAST_SRCCOLORKEY = 0x01;   // skip source pixels inside the source's key
constexpr DWORD DDBLTFAST_DESTCOLORKEY = 0x02;  // write only over pixels inside the destination's key
constexpr DWORD DDBLTFAST_WAIT = 0x10;

// Flip flags.
constexpr DWORD DDFLIP_WAIT = 0x01;

// GetFlipStatus and GetBltStatus questions. Flips and blits are finished when their call returns.
constexpr DWORD DDGFS_CANFLIP = 0x01;
constexpr DWORD DDGFS_ISFLIPDONE = 0x02;
constexpr DWORD DDGBS_CANBLT = 0x01;
constexpr DWORD DDGBS_ISBLTDONE = 0x02;

// Colour-key kinds (IDirectDrawSurface::SetColorKey): exactly one of DDCKEY_DESTBLT and
// DDCKEY_SRCBLT. Without DDCKEY_COLORSPACE the key is the single index dwColorSpaceLowValue; with
// it, every index from dwColorSpaceLowValue to dwColorSpaceHighValue.
constexpr DWORD DDCKEY_COLORSPACE = 0x01;
constexpr DWORD DDCKEY_DESTBLT = 0x02;
constexpr DWORD DDCKEY_SRCBLT = 0x08;

// WaitForVerticalBlank.
constexpr DWORD DDWAITVB_BLOCKBEGIN = 0x01;
constexpr DWORD DDWAITVB_BLOCKEND = 0x04;

// What an enumeration callback answers.
constexpr HRESULT DDENUMRET_CANCEL = 0;
constexpr HRESULT DDENUMRET_OK = 1;

// Capabilities of the DirectDraw object (DDCAPS::dwCaps, dwCKeyCaps, dwPalCaps).
constexpr DWORD DDCAPS_BLT = 0x40;
constexpr DWORD DDCAPS_BLTSTRETCH = 0x200;
constexpr DWORD DDCAPS_COLORKEY = 0x400000;
constexpr DWORD DDCAPS_PALETTE = 0x2000000;
constexpr DWORD DDCAPS_BLTCOLORFILL = 0x4000000;
constexpr DWORD DDCAPS_ROP = 0x8000000;  // raster-operation blits
constexpr DWORD DDCKEYCAPS_DESTBLT = 0x01;
constexpr DWORD DDCKEYCAPS_SRCBLT = 0x200;


struct DDCOLORKEY {
  DWORD dwColorSpaceLowValue;
  DWORD dwColorSpaceHighValue;
};
using LPDDCOLORKEY = DDCOLORKEY*;

struct DDSCAPS {
  DWORD dwCaps;  // DDSCAPS_*
};
using LPDDSCAPS = DDSCAPS*;

struct DDPIXELFORMAT {
  DWORD dwSize;  // DDPIXELFORMAT_SIZE
  DWORD dwFlags;  // DDPF_*
  DWORD dwFourCC;
  DWORD dwRGBBitCount;  // 8, 16 or 32
  DWORD dwRBitMask;     // for RGB formats; 0 for palette indices
  DWORD dwGBitMask;
  DWORD dwBBitMask;
  DWORD dwRGBAlphaBitMask;
};
static_assert(sizeof(DDPIXELFORMAT) == 32);
using LPDDPIXELFORMAT = DDPIXELFORMAT*;

// The description of a surface or display mode.
struct DDSURFACEDESC {
  DWORD dwSize;             // DDSURFACEDESC_SIZE
  DWORD dwFlags;            // DDSD_*: which of the fields below hold values
  DWORD dwHeight;
  DWORD dwWidth;
  LONG lPitch;              // bytes from one row to the next
  DWORD dwBackBufferCount;  // back buffers of a flip chain
  DWORD dwRefreshRate;      // display modes: refreshes per second
  DWORD dwReserved[4];
  LPVOID lpSurface;         // Lock: the first byte of the locked area
  DDCOLORKEY ddckCKDestBlt;
  DDCOLORKEY ddckCKSrcBlt;
  DDPIXELFORMAT ddpfPixelFormat;
  DDSCAPS ddsCaps;
  DWORD dwReserved2[2];
};
using LPDDSURFACEDESC = DDSURFACEDESC*;

// What the display can do. Both records of GetCaps describe the same display here.
struct DDCAPS {
  DWORD dwSize;  // DDCAPS_SIZE
  DWORD dwCaps;  // DDCAPS_*
  DWORD dwCaps2;
  DWORD dwCKeyCaps;  // DDCKEYCAPS_*
  DWORD dwFXCaps;
  DWORD dwPalCaps;  // DDPCAPS_*
  DWORD dwVidMemTotal;
  DWORD dwVidMemFree;
  DDSCAPS ddsCaps;  // the surface capabilities offered
  DWORD dwReserved[34];
};
static_assert(sizeof(DDCAPS) == DDCAPS_SIZE);
using LPDDCAPS = DDCAPS*;

// Effects of a Blt.
struct DDBLTFX {
  DWORD dwSize;  // DDBLTFX_SIZE
  DWORD dwDDFX;
  DWORD dwROP;  // DDBLT_ROP: BLACKNESS or WHITENESS
  DWORD dwReserved1[2];
  DWORD dwFillColor;  // DDBLT_COLORFILL: the palette index (low byte)
  DDCOLORKEY ddckDestColorkey;
  DDCOLORKEY ddckSrcColorkey;
  DWORD dwReserved2[15];
};
static_assert(sizeof(DDBLTFX) == DDBLTFX_SIZE);
using LPDDBLTFX = DDBLTFX*;

class IDirectDrawSurface;
class IDirectDrawPalette;
using LPDIRECTDRAWSURFACE = IDirectDrawSurface*;
using LPDIRECTDRAWPALETTE = IDirectDrawPalette*;

// Called once per display mode; DDENUMRET_CANCEL stops the enumeration.
using LPDDENUMMODESCALLBACK = HRESULT (*)(LPDDSURFACEDESC mode, LPVOID context);
// Called once per attached surface; DDENUMRET_CANCEL stops the enumeration.
using LPDDENUMSURFACESCALLBACK = HRESULT (*)(LPDIRECTDRAWSURFACE surface, LPDDSURFACEDESC desc,
                                             LPVOID context);

// 256 entries. Entries written to the palette attached to the primary surface show at once.
class IDirectDrawPalette {
 public:
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

  virtual HRESULT GetCaps(LPDWORD caps) = 0;
  // Entries first .. first + count - 1. A range reaching past entry 255 is refused with
  // DDERR_INVALIDPARAMS and changes nothing; a count of 0 does nothing and succeeds. flags are
  // accepted and ignored.
  virtual HRESULT GetEntries(DWORD flags, DWORD first, DWORD count, LPPALETTEENTRY entries) = 0;
  virtual HRESULT SetEntries(DWORD flags, DWORD first, DWORD count,
                             const PALETTEENTRY* entries) = 0;

 protected:
  virtual ~IDirectDrawPalette() = default;
};

// One 8-bit surface, or a member of a flip chain. Calls on a lost surface answer DDERR_SURFACELOST
// until Restore; a locked surface refuses blits, flips and a second lock with DDERR_SURFACEBUSY.
class IDirectDrawSurface {
 public:
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

  // The chain member after this one whose caps include caps->dwCaps (DDSCAPS_BACKBUFFER: the
  // first back buffer). The surface given gains a reference. DDERR_NOTFOUND when there is none.
  virtual HRESULT GetAttachedSurface(LPDDSCAPS caps, LPDIRECTDRAWSURFACE* attached) = 0;
  // Calls back once for each surface attached to this one (the chain members after it).
  virtual HRESULT EnumAttachedSurfaces(LPVOID context, LPDDENUMSURFACESCALLBACK callback) = 0;
  virtual HRESULT GetCaps(LPDDSCAPS caps) = 0;
  // Width, height, pitch, pixel format, caps, back-buffer count and colour keys; lpSurface null.
  virtual HRESULT GetSurfaceDesc(LPDDSURFACEDESC desc) = 0;

  // area null = the whole surface; otherwise it must lie inside the surface (DDERR_INVALIDRECT).
  // Fills desc as GetSurfaceDesc does, with lpSurface = the area's first byte.
  virtual HRESULT Lock(LPRECT area, LPDDSURFACEDESC desc, DWORD flags, LPVOID event) = 0;
  virtual HRESULT Unlock(LPVOID surfaceData) = 0;

  // Copies source's sourceArea (null: all of it) to destArea of this surface (null: all of it),
  // stretching nearest-neighbour when the sizes differ; or, with DDBLT_COLORFILL or DDBLT_ROP,
  // fills destArea and needs no source. Areas must lie inside their surfaces (DDERR_INVALIDRECT).
  virtual HRESULT Blt(LPRECT destArea, LPDIRECTDRAWSURFACE source, LPRECT sourceArea, DWORD flags,
                      LPDDBLTFX effects) = 0;
  // Copies source's sourceArea (null: all of it) to (x, y) of this surface, unstretched and
  // unclipped: a placement that reaches past any edge of this surface is refused with
  // DDERR_INVALIDRECT and draws nothing.
  virtual HRESULT BltFast(DWORD x, DWORD y, LPDIRECTDRAWSURFACE source, LPRECT sourceArea,
                          DWORD transFlags) = 0;
  virtual HRESULT GetBltStatus(DWORD flags) = 0;

  // Only on the first surface of a flip chain: it takes the memory of the next member (or of
  // override, a member of the same chain) and the members rotate, so that the old front buffer
  // becomes the last back buffer. The primary chain's new front buffer is presented.
  virtual HRESULT Flip(LPDIRECTDRAWSURFACE override, DWORD flags) = 0;
  virtual HRESULT GetFlipStatus(DWORD flags) = 0;

  // The palette of this surface's flip chain (null: none). The surface holds a reference to it.
  virtual HRESULT SetPalette(LPDIRECTDRAWPALETTE palette) = 0;
  virtual HRESULT GetPalette(LPDIRECTDRAWPALETTE* palette) = 0;
  // key null removes that key.
  virtual HRESULT SetColorKey(DWORD flags, LPDDCOLORKEY key) = 0;
  virtual HRESULT GetColorKey(DWORD flags, LPDDCOLORKEY key) = 0;

  // DD_OK, or DDERR_SURFACELOST while the surface (or its chain) is lost.
  virtual HRESULT IsLost() = 0;
  // Gives the memory back to a lost surface and to every member of its chain, all pixels 0: what
  // they showed is gone and must be drawn again.
  virtual HRESULT Restore() = 0;

  // There is no device-context drawing on these surfaces: DDERR_UNSUPPORTED.
  virtual HRESULT GetDC(HDC* dc) = 0;
  virtual HRESULT ReleaseDC(HDC dc) = 0;

 protected:
  virtual ~IDirectDrawSurface() = default;
};

// The display.
class IDirectDraw {
 public:
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

  virtual HRESULT SetCooperativeLevel(HWND window, DWORD flags) = 0;
  // Either record may be null, not both.
  virtual HRESULT GetCaps(LPDDCAPS driverCaps, LPDDCAPS emulationCaps) = 0;
  // Calls back once per display mode the display offers, in the display's own order. A filter
  // (may be null) keeps the modes that match its DDSD_WIDTH, DDSD_HEIGHT and DDSD_PIXELFORMAT
  // (bit count) fields. flags are accepted and ignored.
  virtual HRESULT EnumDisplayModes(DWORD flags, LPDDSURFACEDESC filter, LPVOID context,
                                   LPDDENUMMODESCALLBACK callback) = 0;
  // A mode EnumDisplayModes offers (DDERR_INVALIDMODE for any other); only 8 bits per pixel can
  // be set (DDERR_UNSUPPORTED for the others). Needs the exclusive level (DDERR_NOEXCLUSIVEMODE).
  virtual HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel) = 0;
  virtual HRESULT RestoreDisplayMode() = 0;

  // A primary surface (DDSCAPS_PRIMARYSURFACE, sized as the display mode, one per object), with
  // DDSCAPS_FLIP | DDSCAPS_COMPLEX and DDSD_BACKBUFFERCOUNT its flip chain; or an off-screen
  // surface of DDSD_WIDTH x DDSD_HEIGHT (each 1 to 16384). Needs a cooperative level
  // (DDERR_NOCOOPERATIVELEVELSET). outer must be null.
  virtual HRESULT CreateSurface(LPDDSURFACEDESC desc, LPDIRECTDRAWSURFACE* surface,
                                LPUNKNOWN outer) = 0;
  // A palette of 256 entries (DDPCAPS_8BIT) starting with the given ones. outer must be null.
  virtual HRESULT CreatePalette(DWORD caps, const PALETTEENTRY* entries,
                                LPDIRECTDRAWPALETTE* palette, LPUNKNOWN outer) = 0;

  // DDWAITVB_BLOCKBEGIN: returns at the start of the next vertical blank (see the backends for
  // what that means for each); event must be null.
  virtual HRESULT WaitForVerticalBlank(DWORD flags, LPVOID event) = 0;

 protected:
  virtual ~IDirectDraw() = default;
};
using LPDIRECTDRAW = IDirectDraw*;

// Makes the DirectDraw object for the default display; driver must be null (there is no other),
// outer must be null. DDERR_NODIRECTDRAWHW when there is no display (or no backend installed).
HRESULT DirectDrawCreate(LPGUID driver, LPDIRECTDRAW* out, LPUNKNOWN outer);
