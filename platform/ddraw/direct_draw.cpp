/*
 * Implements the DirectDraw object on top of a DisplayBackend: requests are checked here, then
 * passed to the backend or answered by building surfaces and palettes. chains_ and palettes_ own
 * what is built, while callers and primary_ hold plain pointers into them. The cooperative level
 * gates the rest: it must be set before a surface or palette can be made, and be exclusive before
 * the mode can change or a flipping primary be made. Frames for the backend are put together from
 * primary_ on demand.
 */
#include <algorithm>
#include <cstring>
#include <new>

#include "platform/ddraw/objects.h"

namespace {

constexpr DWORD kMaxBackBuffers = 3;
constexpr DWORD kMaxSide = 16384;
constexpr DWORD kKnownLevels = DDSCL_FULLSCREEN | DDSCL_NORMAL | DDSCL_EXCLUSIVE;

// What the display shows while no palette is attached to the primary surface.
const PALETTEENTRY kBlack[256] = {};

// Two combinations pass: DDSCL_NORMAL alone, with or without a window, or DDSCL_EXCLUSIVE and
// DDSCL_FULLSCREEN together with a window. Flags of 0 fail, which keeps 0 free in level_ to mean
// that no level has been set.
bool ValidLevel(HWND window, DWORD flags) {
  if ((flags & ~kKnownLevels) != 0) return false;
  const bool normal = (flags & DDSCL_NORMAL) != 0;
  const bool exclusive = (flags & DDSCL_EXCLUSIVE) != 0;
  const bool fullScreen = (flags & DDSCL_FULLSCREEN) != 0;
  if (normal) return !exclusive && !fullScreen;
  return exclusive && fullScreen && window != nullptr;
}

// A filter field counts only when its flag is set, so a filter with just DDSD_WIDTH and 640
// matches 640-wide modes of any height and depth. Of the pixel format only the bit count is
// compared.
bool ModeMatches(const DDSURFACEDESC& mode, const DDSURFACEDESC* filter) {
  if (filter == nullptr) return true;
  if ((filter->dwFlags & DDSD_WIDTH) != 0 && filter->dwWidth != mode.dwWidth) return false;
  if ((filter->dwFlags & DDSD_HEIGHT) != 0 && filter->dwHeight != mode.dwHeight) return false;
  return (filter->dwFlags & DDSD_PIXELFORMAT) == 0 ||
         filter->ddpfPixelFormat.dwRGBBitCount == mode.ddpfPixelFormat.dwRGBBitCount;
}

void FillCaps(DDCAPS& caps, bool rasterOperations) {
  std::memset(&caps, 0, sizeof caps);
  caps.dwSize = DDCAPS_SIZE;
  caps.dwCaps = DDCAPS_BLT | DDCAPS_BLTSTRETCH | DDCAPS_COLORKEY | DDCAPS_PALETTE |
                DDCAPS_BLTCOLORFILL | (rasterOperations ? DDCAPS_ROP : 0);
  caps.dwCKeyCaps = DDCKEYCAPS_SRCBLT | DDCKEYCAPS_DESTBLT;
  caps.dwPalCaps = DDPCAPS_8BIT | DDPCAPS_ALLOW256;
  caps.ddsCaps.dwCaps = DDSCAPS_BACKBUFFER | DDSCAPS_COMPLEX | DDSCAPS_FLIP | DDSCAPS_FRONTBUFFER |
                        DDSCAPS_OFFSCREENPLAIN | DDSCAPS_PRIMARYSURFACE | DDSCAPS_SYSTEMMEMORY |
                        DDSCAPS_VISIBLE;
}

}  // namespace

namespace call_args {

std::string Number(std::int64_t value) { return std::to_string(value); }

std::string Area(const RECT* area) {
  if (area == nullptr) return "null";
  return std::to_string(area->left) + ":" + std::to_string(area->top) + ":" +
         std::to_string(area->right) + ":" + std::to_string(area->bottom);
}

std::string Join(std::initializer_list<std::string> parts) {
  std::string text;
  for (const std::string& part : parts) {
    if (!text.empty()) text += ',';
    text += part;
  }
  return text;
}

}  // namespace call_args

// Depth 8 is marked as palette indices and has no masks; 16 gets five red, six green and five blue
// bits; any other depth, 32 for instance, falls to the last branch with eight bits a colour.
DDPIXELFORMAT PixelFormatFor(DWORD bitsPerPixel) {
  DDPIXELFORMAT format{};
  format.dwSize = DDPIXELFORMAT_SIZE;
  format.dwRGBBitCount = bitsPerPixel;
  if (bitsPerPixel == 8) {
    format.dwFlags = DDPF_RGB | DDPF_PALETTEINDEXED8;
  } else if (bitsPerPixel == 16) {
    format.dwFlags = DDPF_RGB;
    format.dwRBitMask = 0xF800;
    format.dwGBitMask = 0x07E0;
    format.dwBBitMask = 0x001F;
  } else {
    format.dwFlags = DDPF_RGB;
    format.dwRBitMask = 0xFF0000;
    format.dwGBitMask = 0x00FF00;
    format.dwBBitMask = 0x0000FF;
  }
  return format;
}

// Members are initialised in the order the class declares them, and both id_ and mode_ ask
// backend_, so backend_ has to be declared ahead of them. The pointer is registered as an
// IDirectDraw* because the destructor reports that same address.
DirectDrawObject::DirectDrawObject(std::unique_ptr<DisplayBackend> backend)
    : backend_(std::move(backend)),
      id_(backend_->ObjectMade(DisplayObjectKind::kDirectDraw, static_cast<IDirectDraw*>(this))),
      mode_(backend_->DesktopMode()) {
  // Lets the backend pull the current picture; false means there is no primary and frame is left
  // untouched. The function captures this, so it must not outlive the object.
  backend_->SetFrameSource([this](DisplayFrame& frame) {
    if (primary_ == nullptr) return false;
    frame = PrimaryFrame();
    return true;
  });
}

DirectDrawObject::~DirectDrawObject() {
  // The frame source goes first, so the backend cannot ask a half-destroyed object for a picture.
  backend_->SetFrameSource({});
  // From here DestroyChain and DestroyPalette return at once, so nothing released below can change
  // the lists while they are being emptied. Chains go before palettes because a chain holds a
  // plain pointer to its palette.
  tearingDown_ = true;
  primary_ = nullptr;
  chains_.clear();
  palettes_.clear();
  // Leaving without RestoreDisplayMode still gives the screen back.
  if (modeSet_) backend_->RestoreDisplayMode();
  backend_->ObjectGone(static_cast<IDirectDraw*>(this));
}

ULONG DirectDrawObject::AddRef() { return ++refs_; }

ULONG DirectDrawObject::Release() {
  const ULONG remaining = refs_ > 0 ? refs_ - 1 : 0;
  // Logged while the object still exists: delete this also ends backend_, and after it only the
  // local count may be used.
  LogRelease("Release", id_, remaining);
  refs_ = remaining;
  if (remaining == 0) delete this;
  return remaining;
}

void DirectDrawObject::LogRelease(const char* operation, int object, ULONG remaining) {
  if (backend_->Logging()) {
    backend_->AfterCall(operation, object, call_args::Number(remaining), 0, DD_OK);
  }
}

HRESULT DirectDrawObject::SetCooperativeLevel(HWND window, DWORD flags) {
  return Call(
      "SetCooperativeLevel", id_, [&] { return call_args::Number(flags); },
      [&]() -> HRESULT {
        if (!ValidLevel(window, flags)) return DDERR_INVALIDPARAMS;
        const HRESULT result = backend_->SetCooperativeLevel(window, flags);
        // A refused change leaves the earlier level in force for the checks in SetDisplayMode,
        // DoCreateSurface and CreatePalette.
        if (result == DD_OK) level_ = flags;
        return result;
      });
}

HRESULT DirectDrawObject::GetCaps(LPDDCAPS driverCaps, LPDDCAPS emulationCaps) {
  return Call(
      "GetCaps", id_, [] { return std::string(); },
      [&]() -> HRESULT {
        if (driverCaps == nullptr && emulationCaps == nullptr) return DDERR_INVALIDPARAMS;
        // Both sizes are checked before either structure is filled, so a bad second one leaves the
        // first unchanged. One of the two pointers may be null.
        for (LPDDCAPS caps : {driverCaps, emulationCaps}) {
          if (caps != nullptr && caps->dwSize != DDCAPS_SIZE) return DDERR_INVALIDPARAMS;
        }
        for (LPDDCAPS caps : {driverCaps, emulationCaps}) {
          if (caps != nullptr) FillCaps(*caps, backend_->RasterOperations());
        }
        return DD_OK;
      });
}

HRESULT DirectDrawObject::EnumDisplayModes(DWORD flags, LPDDSURFACEDESC filter, LPVOID context,
                                           LPDDENUMMODESCALLBACK callback) {
  return Call(
      "EnumDisplayModes", id_, [&] { return call_args::Number(flags); },
      [&]() -> HRESULT {
        if (callback == nullptr) return DDERR_INVALIDPARAMS;
        if (filter != nullptr && filter->dwSize != DDSURFACEDESC_SIZE) return DDERR_INVALIDPARAMS;
        for (const DisplayMode& mode : backend_->Modes()) {
          DDSURFACEDESC desc{};
          desc.dwSize = DDSURFACEDESC_SIZE;
          desc.dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT | DDSD_REFRESHRATE;
          desc.dwWidth = mode.width;
          desc.dwHeight = mode.height;
          desc.lPitch = static_cast<LONG>(mode.width * (mode.bitsPerPixel / 8));
          desc.dwRefreshRate = mode.refreshRate;
          desc.ddpfPixelFormat = PixelFormatFor(mode.bitsPerPixel);
          if (!ModeMatches(desc, filter)) continue;
          // Stopping early is the callback's choice and still counts as success.
          if (callback(&desc, context) == DDENUMRET_CANCEL) break;
        }
        return DD_OK;
      });
}

HRESULT DirectDrawObject::SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel) {
  return Call(
      "SetDisplayMode", id_,
      [&] {
        return call_args::Join({call_args::Number(width), call_args::Number(height),
                                call_args::Number(bitsPerPixel)});
      },
      [&]() -> HRESULT {
        // The order of the checks decides the error: without the exclusive level nothing else is
        // looked at, a size missing from Modes() is DDERR_INVALIDMODE, and a listed 16-bit mode
        // gets as far as DDERR_UNSUPPORTED.
        if ((level_ & DDSCL_EXCLUSIVE) == 0) return DDERR_NOEXCLUSIVEMODE;
        const std::vector<DisplayMode> modes = backend_->Modes();
        const auto found = std::find_if(modes.begin(), modes.end(), [&](const DisplayMode& m) {
          return m.width == width && m.height == height && m.bitsPerPixel == bitsPerPixel;
        });
        if (found == modes.end()) return DDERR_INVALIDMODE;
        // Surfaces are one byte per pixel; a deeper mode would show them wrongly.
        if (bitsPerPixel != 8) return DDERR_UNSUPPORTED;
        const HRESULT result = backend_->SetDisplayMode(*found);
        if (result != DD_OK) return result;
        // Recorded only once the backend has switched: mode_ sizes the next primary surface, and
        // modeSet_ tells RestoreDisplayMode and the destructor that there is something to undo.
        mode_ = *found;
        modeSet_ = true;
        return DD_OK;
      });
}

HRESULT DirectDrawObject::RestoreDisplayMode() {
  return Call(
      "RestoreDisplayMode", id_, [] { return std::string(); },
      [&]() -> HRESULT {
        if (modeSet_) backend_->RestoreDisplayMode();
        modeSet_ = false;
        mode_ = backend_->DesktopMode();
        return DD_OK;
      });
}

HRESULT DirectDrawObject::CreateSurface(LPDDSURFACEDESC desc, LPDIRECTDRAWSURFACE* surface,
                                        LPUNKNOWN outer) {
  // Filled by the body and handed to Call by address, so the new surface's id is known once the
  // body has run; it stays 0 on failure.
  int made = 0;
  return Call(
      "CreateSurface", id_,
      [&] {
        if (desc == nullptr) return std::string("null");
        return call_args::Join({call_args::Number(desc->ddsCaps.dwCaps),
                                call_args::Number(desc->dwFlags), call_args::Number(desc->dwWidth),
                                call_args::Number(desc->dwHeight),
                                call_args::Number(desc->dwBackBufferCount)});
      },
      [&]() -> HRESULT {
        if (surface == nullptr) return DDERR_INVALIDPARAMS;
        *surface = nullptr;
        if (desc == nullptr || desc->dwSize != DDSURFACEDESC_SIZE || outer != nullptr) {
          return DDERR_INVALIDPARAMS;
        }
        const HRESULT result = DoCreateSurface(*desc, surface);
        if (result == DD_OK) made = static_cast<SurfaceObject*>(*surface)->Id();
        return result;
      },
      &made);
}

HRESULT DirectDrawObject::DoCreateSurface(const DDSURFACEDESC& desc, LPDIRECTDRAWSURFACE* surface) {
  if (level_ == 0) return DDERR_NOCOOPERATIVELEVELSET;
  const DWORD caps = desc.ddsCaps.dwCaps;
  // These flags are given out below according to a surface's role, so a caller may not ask for
  // them.
  if ((caps & (DDSCAPS_BACKBUFFER | DDSCAPS_FRONTBUFFER | DDSCAPS_VISIBLE)) != 0) {
    return DDERR_INVALIDCAPS;
  }
  if ((desc.dwFlags & DDSD_PIXELFORMAT) != 0) {
    const DDPIXELFORMAT& format = desc.ddpfPixelFormat;
    if (format.dwSize != DDPIXELFORMAT_SIZE) return DDERR_INVALIDPARAMS;
    if (format.dwRGBBitCount != 8 || (format.dwFlags & DDPF_PALETTEINDEXED8) == 0) {
      return DDERR_UNSUPPORTED;
    }
  }
  const bool flip = (caps & DDSCAPS_FLIP) != 0;
  // The count is ignored unless flagged, so a flip request without DDSD_BACKBUFFERCOUNT has 0 back
  // buffers and fails the range check of 1 to kMaxBackBuffers.
  const DWORD backBuffers =
      (desc.dwFlags & DDSD_BACKBUFFERCOUNT) != 0 ? desc.dwBackBufferCount : 0;
  if (flip && (caps & DDSCAPS_COMPLEX) == 0) return DDERR_INVALIDCAPS;
  if (!flip && backBuffers != 0) return DDERR_INVALIDCAPS;
  if (flip && (backBuffers == 0 || backBuffers > kMaxBackBuffers)) return DDERR_INVALIDPARAMS;

  const bool primary = (caps & DDSCAPS_PRIMARYSURFACE) != 0;
  DWORD width = desc.dwWidth;
  DWORD height = desc.dwHeight;
  if (primary) {
    if (primary_ != nullptr) return DDERR_PRIMARYSURFACEALREADYEXISTS;
    // A primary takes its size from the mode in force, so naming a width or height is an error
    // even if it would match.
    if ((desc.dwFlags & (DDSD_WIDTH | DDSD_HEIGHT)) != 0) return DDERR_INVALIDPARAMS;
    if (flip && (level_ & DDSCL_EXCLUSIVE) == 0) return DDERR_NOEXCLUSIVEMODE;
    width = mode_.width;
    height = mode_.height;
  } else {
    if ((desc.dwFlags & DDSD_WIDTH) == 0 || (desc.dwFlags & DDSD_HEIGHT) == 0) {
      return DDERR_INVALIDPARAMS;
    }
    if (width == 0 || height == 0) return DDERR_INVALIDPARAMS;
    if (width > kMaxSide) return DDERR_TOOBIGWIDTH;
    if (height > kMaxSide) return DDERR_TOOBIGSIZE;
  }

  try {
    // Held locally until complete, so if making a later surface throws, those already made are
    // freed with it.
    auto chain = std::make_unique<SurfaceChain>();
    chain->primary = primary;
    const DWORD rootCaps = caps | DDSCAPS_SYSTEMMEMORY | (flip ? DDSCAPS_FRONTBUFFER : 0) |
                           (primary ? DDSCAPS_VISIBLE : 0);
    chain->members.push_back(std::make_unique<SurfaceObject>(*this, *chain, rootCaps, width, height));
    // The back members lose the primary flag, and of them only the first is marked
    // DDSCAPS_BACKBUFFER; with two back buffers the second carries neither the front nor the back
    // flag.
    const DWORD memberCaps = (caps & ~DDSCAPS_PRIMARYSURFACE) | DDSCAPS_SYSTEMMEMORY;
    for (DWORD i = 0; i < backBuffers; ++i) {
      const DWORD extra = i == 0 ? DDSCAPS_BACKBUFFER : 0;
      chain->members.push_back(
          std::make_unique<SurfaceObject>(*this, *chain, memberCaps | extra, width, height));
    }
    // The reference stays good after the chain moves into chains_, since only the owning pointer
    // moves. Colour keys from the description go to this surface alone.
    SurfaceObject& root = *chain->members.front();
    if ((desc.dwFlags & DDSD_CKSRCBLT) != 0) root.SetKey(DDCKEY_SRCBLT, desc.ddckCKSrcBlt);
    if ((desc.dwFlags & DDSD_CKDESTBLT) != 0) root.SetKey(DDCKEY_DESTBLT, desc.ddckCKDestBlt);
    if (primary) primary_ = chain.get();
    chains_.push_back(std::move(chain));
    *surface = &root;
    return DD_OK;
  } catch (const std::bad_alloc&) {
    return DDERR_OUTOFMEMORY;
  }
}

HRESULT DirectDrawObject::CreatePalette(DWORD caps, const PALETTEENTRY* entries,
                                        LPDIRECTDRAWPALETTE* palette, LPUNKNOWN outer) {
  int made = 0;
  return Call(
      "CreatePalette", id_, [&] { return call_args::Number(caps); },
      [&]() -> HRESULT {
        if (palette == nullptr) return DDERR_INVALIDPARAMS;
        *palette = nullptr;
        if (entries == nullptr || outer != nullptr) return DDERR_INVALIDPARAMS;
        if ((caps & DDPCAPS_8BIT) == 0) return DDERR_UNSUPPORTED;
        if (level_ == 0) return DDERR_NOCOOPERATIVELEVELSET;
        try {
          palettes_.push_back(std::make_unique<PaletteObject>(*this, caps, entries));
        } catch (const std::bad_alloc&) {
          return DDERR_OUTOFMEMORY;
        }
        *palette = palettes_.back().get();
        made = palettes_.back()->Id();
        return DD_OK;
      },
      &made);
}

HRESULT DirectDrawObject::WaitForVerticalBlank(DWORD flags, LPVOID event) {
  return Call(
      "WaitForVerticalBlank", id_, [&] { return call_args::Number(flags); },
      [&]() -> HRESULT {
        if (event != nullptr) return DDERR_INVALIDPARAMS;
        // Compared whole, so both flags together are refused. Begin and end lead to the same
        // backend wait.
        if (flags != DDWAITVB_BLOCKBEGIN && flags != DDWAITVB_BLOCKEND) return DDERR_INVALIDPARAMS;
        backend_->WaitForVerticalBlank();
        return DD_OK;
      });
}

// Frees one chain and then gives back its hold on the palette; a chain not in the list is ignored.
// primary_ is cleared first so that no frame can be built from surfaces about to go.
void DirectDrawObject::DestroyChain(SurfaceChain* chain) {
  if (tearingDown_) return;
  if (chain == primary_) primary_ = nullptr;
  const auto found = std::find_if(chains_.begin(), chains_.end(),
                                  [&](const auto& owned) { return owned.get() == chain; });
  if (found == chains_.end()) return;
  // Taken out of the list first: its palette's release must not find it there.
  std::unique_ptr<SurfaceChain> gone = std::move(*found);
  chains_.erase(found);
  // Read out before reset() frees the chain, and released after it, so this chain no longer points
  // at the palette if that was its last reference.
  PaletteObject* palette = gone->palette;
  gone.reset();
  if (palette != nullptr) palette->Release();
}

void DirectDrawObject::DestroyPalette(PaletteObject* palette) {
  if (tearingDown_) return;
  const auto found = std::find_if(palettes_.begin(), palettes_.end(),
                                  [&](const auto& owned) { return owned.get() == palette; });
  if (found != palettes_.end()) palettes_.erase(found);
}

// Needs primary_ to be set; its callers here test that first. The frame borrows the pixels and
// entries instead of copying them, and shows members.front(), so the picture to display has to be
// in that surface.
DisplayFrame DirectDrawObject::PrimaryFrame() const {
  const SurfaceObject& front = *primary_->members.front();
  const PALETTEENTRY* entries = primary_->palette != nullptr ? primary_->palette->Entries() : kBlack;
  return {front.Pixels(), front.Width(), front.Height(), front.Pitch(), entries};
}

void DirectDrawObject::PaletteChanged(const PaletteObject* palette) {
  // Palettes not on the primary change nothing visible. A null palette matches a primary without
  // one, and the frame then carries kBlack.
  if (primary_ != nullptr && primary_->palette == palette) backend_->PaletteChanged(PrimaryFrame());
}

void DirectDrawObject::PresentPrimary() {
  if (primary_ != nullptr) backend_->Present(PrimaryFrame());
}

void DirectDrawObject::LoseAll() {
  for (const auto& chain : chains_) chain->lost = true;
}

// Takes the backend by value, so it is freed also when making the object fails. out is written on
// both paths and must not be null.
HRESULT CreateDirectDrawObject(std::unique_ptr<DisplayBackend> backend, LPDIRECTDRAW* out) {
  try {
    *out = new DirectDrawObject(std::move(backend));
    return DD_OK;
  } catch (const std::bad_alloc&) {
    *out = nullptr;
    return DDERR_OUTOFMEMORY;
  }
}

void LoseSurfaces(LPDIRECTDRAW object) { static_cast<DirectDrawObject*>(object)->LoseAll(); }
