/*
 * Keeps 8-bit surfaces in ordinary memory and carries out locks, fills, blits and flips on them in
 * software. Apart from AddRef and Release, the DirectDraw calls hand owner_.Call one lambda that
 * writes out the arguments and one that does the work and gives the HRESULT. A blit checks its
 * flags and both surfaces, turns the given rectangles into checked ones with ReadArea, and only
 * then forms pixel areas for the copying routines. The members of a chain share its order, its
 * palette and its lost flag, while colour keys and the lock belong to each surface. A flip moves
 * pixel memory between the members and leaves the objects where they are.
 */
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/ddraw/objects.h"

namespace {

// Flags outside these masks make the call fail with DDERR_INVALIDPARAMS instead of being ignored.
constexpr DWORD kBltFlags = DDBLT_COLORFILL | DDBLT_KEYSRC | DDBLT_ROP | DDBLT_WAIT;
constexpr DWORD kBltFastFlags = DDBLTFAST_SRCCOLORKEY | DDBLTFAST_DESTCOLORKEY | DDBLTFAST_WAIT;
constexpr DWORD kKeyKinds = DDCKEY_DESTBLT | DDCKEY_SRCBLT;

DWORD RectWidth(const RECT& r) { return static_cast<DWORD>(r.right - r.left); }
DWORD RectHeight(const RECT& r) { return static_cast<DWORD>(r.bottom - r.top); }

}  // namespace

// The private copy a surface blits from when it is its own source. The area points into bytes, so
// the Snapshot must stay alive and unresized until the pixels are drawn.
struct SurfaceObject::Snapshot {
  std::vector<BYTE> bytes;
  ConstPixelArea area;
};

namespace {

// True when exactly one of the two key kinds is named, with or without DDCKEY_COLORSPACE. Both
// kinds together leave a value equal to neither, and no kind leaves 0, so both cases are refused,
// as is any other flag.
bool OneKeyKind(DWORD flags) {
  const DWORD kind = flags & kKeyKinds;
  return (flags & ~(kKeyKinds | DDCKEY_COLORSPACE)) == 0 &&
         (kind == DDCKEY_DESTBLT || kind == DDCKEY_SRCBLT);
}

// The surface's id as text for the call's arguments, with 0 standing for a null pointer. The cast
// takes the interface pointer to be a SurfaceObject, as the blits and flips do too.
std::string IdArg(const IDirectDrawSurface* surface) {
  return call_args::Number(surface != nullptr ? static_cast<const SurfaceObject*>(surface)->Id() : 0);
}

}  // namespace

// Asks the backend for the id and the row pitch, and never takes a pitch smaller than the width,
// so a row always has room for its pixels. The pixels start as 0.
SurfaceObject::SurfaceObject(DirectDrawObject& owner, SurfaceChain& chain, DWORD caps,
                             DWORD width, DWORD height)
    : owner_(owner),
      chain_(chain),
      id_(owner.Backend().ObjectMade(DisplayObjectKind::kSurface,
                                     static_cast<IDirectDrawSurface*>(this))),
      caps_(caps),
      width_(width),
      height_(height),
      pitch_(std::max<LONG>(owner.Backend().PitchFor(width), static_cast<LONG>(width))) {
  memory_.assign(static_cast<std::size_t>(pitch_) * height_, 0);
  const BYTE gap = owner.Backend().GapByte();
  // Bytes between the end of the picture and the end of the row get the backend's gap byte: with a
  // width of 100 and a pitch of 128, the last 28 bytes of each row. Without a gap the loop ends at
  // once.
  for (DWORD row = 0; row < height_ && pitch_ > static_cast<LONG>(width_); ++row) {
    BYTE* rowStart = memory_.data() + static_cast<std::size_t>(row) * pitch_;
    std::memset(rowStart + width_, gap, static_cast<std::size_t>(pitch_) - width_);
  }
}

SurfaceObject::~SurfaceObject() {
  // The same interface pointer that was given to ObjectMade, so the backend is told of the object
  // under the address it knows.
  owner_.Backend().ObjectGone(static_cast<IDirectDrawSurface*>(this));
}

// The first member is the root: it owns the chain's lifetime and is the one that can be flipped.
bool SurfaceObject::IsRoot() const { return chain_.members.front().get() == this; }

int SurfaceObject::Index() const {
  for (std::size_t i = 0; i < chain_.members.size(); ++i) {
    if (chain_.members[i].get() == this) return static_cast<int>(i);
  }
  return 0;
}

ULONG SurfaceObject::AddRef() { return ++refs_; }

// Only the first member ends the chain; the others live as long as it does.
ULONG SurfaceObject::Release() {
  const ULONG remaining = refs_ > 0 ? refs_ - 1 : 0;
  // Logged before the chain can go, since the id is read from this object. The count stops at 0
  // instead of wrapping round.
  owner_.LogRelease("Release", id_, remaining);
  refs_ = remaining;
  // The chain holds this very object, so after this call nothing of it may be touched; the return
  // value is a local for that reason.
  if (remaining == 0 && IsRoot()) owner_.DestroyChain(&chain_);
  return remaining;
}

// Overwrites the whole structure, dwSize included, so callers must check the size they were given
// beforehand.
void SurfaceObject::Describe(DDSURFACEDESC& desc) const {
  std::memset(&desc, 0, sizeof desc);
  desc.dwSize = DDSURFACEDESC_SIZE;
  desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PITCH | DDSD_PIXELFORMAT;
  desc.dwWidth = width_;
  desc.dwHeight = height_;
  desc.lPitch = pitch_;
  desc.ddpfPixelFormat = PixelFormatFor(8);
  desc.ddsCaps.dwCaps = caps_;
  // Only the root reports back buffers, and it does not count itself: a chain of three gives 2.
  if (IsRoot() && chain_.members.size() > 1) {
    desc.dwFlags |= DDSD_BACKBUFFERCOUNT;
    desc.dwBackBufferCount = static_cast<DWORD>(chain_.members.size() - 1);
  }
  if (sourceKey_.set) {
    desc.dwFlags |= DDSD_CKSRCBLT;
    desc.ddckCKSrcBlt = sourceKey_.asGiven;
  }
  if (destKey_.set) {
    desc.dwFlags |= DDSD_CKDESTBLT;
    desc.ddckCKDestBlt = destKey_.asGiven;
  }
}

// Does no checking: the rectangle must have passed ReadArea or an equal test, or the pointer falls
// outside memory_. The area keeps the full row pitch, so stepping by it reaches the same column
// one row down.
PixelArea SurfaceObject::Area(const RECT& rect) {
  BYTE* first = memory_.data() + static_cast<std::ptrdiff_t>(rect.top) * pitch_ + rect.left;
  return {first, pitch_, RectWidth(rect), RectHeight(rect)};
}

ConstPixelArea SurfaceObject::Area(const RECT& rect) const {
  const BYTE* first = memory_.data() + static_cast<std::ptrdiff_t>(rect.top) * pitch_ + rect.left;
  return {first, pitch_, RectWidth(rect), RectHeight(rect)};
}

// Null means the whole surface. Otherwise the rectangle must be non-empty and lie fully inside,
// with right and bottom exclusive: on a 640 wide surface right may be 640 but not 641. Nothing is
// clipped, and when the answer is false rect must not be used.
bool SurfaceObject::ReadArea(const RECT* given, RECT& rect) const {
  if (given == nullptr) {
    rect = {0, 0, static_cast<LONG>(width_), static_cast<LONG>(height_)};
    return true;
  }
  rect = *given;
  return rect.left >= 0 && rect.top >= 0 && rect.left < rect.right && rect.top < rect.bottom &&
         rect.right <= static_cast<LONG>(width_) && rect.bottom <= static_cast<LONG>(height_);
}

void SurfaceObject::SetKey(DWORD flags, const DDCOLORKEY& key) {
  // Callers have passed the flags through OneKeyKind, so without the source bit it is the
  // destination key.
  Key& target = (flags & DDCKEY_SRCBLT) != 0 ? sourceKey_ : destKey_;
  target.set = true;
  target.asGiven = key;
  target.flags = flags;
  // Without DDCKEY_COLORSPACE the high value is ignored: low 5 and high 9 give the range 5 to 5,
  // with the flag 5 to 9. asGiven keeps the caller's 5 and 9 either way, for GetColorKey and
  // Describe.
  target.range = (flags & DDCKEY_COLORSPACE) != 0
                     ? KeyRange{key.dwColorSpaceLowValue, key.dwColorSpaceHighValue}
                     : KeyRange{key.dwColorSpaceLowValue, key.dwColorSpaceLowValue};
}

HRESULT SurfaceObject::GetAttachedSurface(LPDDSCAPS caps, LPDIRECTDRAWSURFACE* attached) {
  // Stays 0 unless a surface is handed out; the work lambda sets it and its address goes along to
  // Call.
  int made = 0;
  return owner_.Call(
      "GetAttachedSurface", id_,
      [&] { return call_args::Number(caps != nullptr ? caps->dwCaps : 0); },
      [&]() -> HRESULT {
        if (attached == nullptr || caps == nullptr) return DDERR_INVALIDPARAMS;
        *attached = nullptr;
        const std::size_t count = chain_.members.size();
        const std::size_t self = static_cast<std::size_t>(Index());
        // Starts with the next member and goes round the ring without reaching this surface
        // itself: from index 2 of 3 it looks at 0, then 1.
        for (std::size_t step = 1; step < count; ++step) {
          SurfaceObject& member = *chain_.members[(self + step) % count];
          // Every requested bit must be present, though the member may have more. Requested caps
          // of 0 therefore match the very next member.
          if ((member.caps_ & caps->dwCaps) == caps->dwCaps) {
            // The caller gets a reference of its own and has to release it.
            member.AddRef();
            *attached = &member;
            made = member.id_;
            return DD_OK;
          }
        }
        return DDERR_NOTFOUND;
      },
      &made);
}

HRESULT SurfaceObject::EnumAttachedSurfaces(LPVOID context, LPDDENUMSURFACESCALLBACK callback) {
  return owner_.Call(
      "EnumAttachedSurfaces", id_, [] { return std::string(); },
      [&]() -> HRESULT {
        if (callback == nullptr) return DDERR_INVALIDPARAMS;
        // In a chain each member has the next one attached, and the last one the first.
        const std::size_t count = chain_.members.size();
        // A surface on its own would otherwise find itself as its next member.
        if (count < 2) return DD_OK;
        SurfaceObject& next = *chain_.members[(static_cast<std::size_t>(Index()) + 1) % count];
        DDSURFACEDESC desc;
        next.Describe(desc);
        // The reference is taken for the callback, which has to release the surface. There is just
        // one surface to report, so the callback's answer about going on is not needed.
        next.AddRef();
        callback(&next, &desc, context);
        return DD_OK;
      });
}

HRESULT SurfaceObject::GetCaps(LPDDSCAPS caps) {
  return owner_.Call(
      "GetCaps", id_, [] { return std::string(); },
      [&]() -> HRESULT {
        if (caps == nullptr) return DDERR_INVALIDPARAMS;
        caps->dwCaps = caps_;
        return DD_OK;
      });
}

HRESULT SurfaceObject::GetSurfaceDesc(LPDDSURFACEDESC desc) {
  return owner_.Call(
      "GetSurfaceDesc", id_, [] { return std::string(); },
      [&]() -> HRESULT {
        // The caller must fill in dwSize first; this is tested before Describe clears the
        // structure.
        if (desc == nullptr || desc->dwSize != DDSURFACEDESC_SIZE) return DDERR_INVALIDPARAMS;
        Describe(*desc);
        return DD_OK;
      });
}

HRESULT SurfaceObject::Lock(LPRECT area, LPDDSURFACEDESC desc, DWORD flags, LPVOID /*event*/) {
  return owner_.Call(
      "Lock", id_,
      [&] { return call_args::Join({call_args::Area(area), call_args::Number(flags)}); },
      [&]() -> HRESULT {
        if (desc == nullptr || desc->dwSize != DDSURFACEDESC_SIZE) return DDERR_INVALIDPARAMS;
        if (chain_.lost) return DDERR_SURFACELOST;
        // The lock covers the whole surface whatever area was asked for, so a second Lock is
        // refused even for a different rectangle.
        if (locked_) return DDERR_SURFACEBUSY;
        RECT rect;
        if (!ReadArea(area, rect)) return DDERR_INVALIDRECT;
        Describe(*desc);
        desc->dwFlags |= DDSD_LPSURFACE;
        // Points at the first pixel of the locked area, while lPitch from Describe still spans a
        // full row. With a pitch of 640, left 10 and top 2 give byte 1290.
        desc->lpSurface = Area(rect).first;
        // Set last, so that a refused Lock leaves the surface unlocked and the caller's
        // description untouched.
        locked_ = true;
        return DD_OK;
      });
}

HRESULT SurfaceObject::Unlock(LPVOID /*surfaceData*/) {
  return owner_.Call(
      "Unlock", id_, [] { return std::string(); },
      [&]() -> HRESULT {
        // The pointer passed in is not compared with anything; only the lock state decides. A lost
        // surface can still be unlocked.
        if (!locked_) return DDERR_INVALIDPARAMS;
        locked_ = false;
        return DD_OK;
      });
}

// A blit within one surface reads from a copy, so that overlapping areas move whole.
ConstPixelArea SurfaceObject::SourcePixels(const SurfaceObject& source, const RECT& from,
                                           Snapshot& copy) const {
  const ConstPixelArea area = source.Area(from);
  // Different surfaces have separate memory, so the source can be read in place and the copy stays
  // empty.
  if (&source != this) return area;
  // The copy is packed without gaps, its pitch being the width of the area: a 20 by 10 piece takes
  // 200 bytes.
  copy.bytes.resize(static_cast<std::size_t>(area.width) * area.height);
  CopyPixels({copy.bytes.data(), static_cast<LONG>(area.width), area.width, area.height}, area);
  copy.area = {copy.bytes.data(), static_cast<LONG>(area.width), area.width, area.height};
  return copy.area;
}

// Needs a source that is not null; both blits test for that first. Surfaces of another DirectDraw
// object are refused before any state is looked at, and a lost surface is reported ahead of a
// locked one.
HRESULT SurfaceObject::CheckBlitSource(SurfaceObject* source) const {
  if (&source->owner_ != &owner_) return DDERR_INVALIDOBJECT;
  if (chain_.lost || source->chain_.lost) return DDERR_SURFACELOST;
  if (locked_ || source->locked_) return DDERR_SURFACEBUSY;
  return DD_OK;
}

HRESULT SurfaceObject::Blt(LPRECT destArea, LPDIRECTDRAWSURFACE source, LPRECT sourceArea,
                           DWORD flags, LPDDBLTFX effects) {
  return owner_.Call(
      "Blt", id_,
      [&] {
        return call_args::Join(
            {call_args::Area(destArea), IdArg(source), call_args::Area(sourceArea),
             call_args::Number(flags), call_args::Number(effects != nullptr ? effects->dwROP : 0),
             call_args::Number(effects != nullptr ? effects->dwFillColor : 0)});
      },
      [&] { return DoBlt(destArea, static_cast<SurfaceObject*>(source), sourceArea, flags, effects); });
}

HRESULT SurfaceObject::DoBlt(RECT* destArea, SurfaceObject* source, RECT* sourceArea, DWORD flags,
                             const DDBLTFX* effects) {
  if ((flags & ~kBltFlags) != 0) return DDERR_INVALIDPARAMS;
  if (effects != nullptr && effects->dwSize != DDBLTFX_SIZE) return DDERR_INVALIDPARAMS;
  const bool colourFill = (flags & DDBLT_COLORFILL) != 0;
  const bool rasterOperation = (flags & DDBLT_ROP) != 0;
  // Fills and raster operations use no source, so they are settled here and the source pointer is
  // never looked at. Asking for both at once is refused, because each would choose the colour.
  if (colourFill || rasterOperation) {
    if (effects == nullptr || (colourFill && rasterOperation)) return DDERR_INVALIDPARAMS;
    if (chain_.lost) return DDERR_SURFACELOST;
    if (locked_) return DDERR_SURFACEBUSY;
    // Pixels are palette indices of one byte, so only the low byte of the fill colour counts:
    // 0x1FF fills with 255.
    BYTE index = static_cast<BYTE>(effects->dwFillColor & 0xFF);
    if (rasterOperation) {
      if (!owner_.Backend().RasterOperations()) return DDERR_NORASTEROPHW;
      // The two operations supported are plain fills with the first and the last palette index,
      // whatever colours the palette has there.
      if (effects->dwROP == BLACKNESS) {
        index = 0;
      } else if (effects->dwROP == WHITENESS) {
        index = 255;
      } else {
        return DDERR_NORASTEROPHW;
      }
    }
    RECT rect;
    if (!ReadArea(destArea, rect)) return DDERR_INVALIDRECT;
    FillPixels(Area(rect), index);
    return DD_OK;
  }

  if (source == nullptr) return DDERR_INVALIDPARAMS;
  if (const HRESULT refused = CheckBlitSource(source); refused != DD_OK) return refused;
  RECT target;
  RECT from;
  if (!ReadArea(destArea, target) || !source->ReadArea(sourceArea, from)) return DDERR_INVALIDRECT;
  // DDBLT_KEYSRC on a source that has no key is no error: the pointer stays null and the blit
  // copies every pixel.
  const KeyRange* key = (flags & DDBLT_KEYSRC) != 0 && source->sourceKey_.set
                            ? &source->sourceKey_.range
                            : nullptr;
  Snapshot copy;
  // Taken before anything is written, and copy lives until the function returns, since input may
  // point into it.
  const ConstPixelArea input = SourcePixels(*source, from, copy);
  const PixelArea output = Area(target);
  // Equal sizes copy pixel for pixel; any difference in width or height goes to the stretching
  // routine, which takes the key as a pointer that may be null.
  if (output.width == input.width && output.height == input.height) {
    if (key != nullptr) {
      CopyPixelsSourceKeyed(output, input, *key);
    } else {
      CopyPixels(output, input);
    }
  } else {
    StretchPixels(output, input, key);
  }
  return DD_OK;
}

HRESULT SurfaceObject::BltFast(DWORD x, DWORD y, LPDIRECTDRAWSURFACE source, LPRECT sourceArea,
                               DWORD transFlags) {
  return owner_.Call(
      "BltFast", id_,
      [&] {
        return call_args::Join({call_args::Number(x), call_args::Number(y), IdArg(source),
                                call_args::Area(sourceArea), call_args::Number(transFlags)});
      },
      [&] { return DoBltFast(x, y, static_cast<SurfaceObject*>(source), sourceArea, transFlags); });
}

HRESULT SurfaceObject::DoBltFast(DWORD x, DWORD y, SurfaceObject* source, RECT* sourceArea,
                                 DWORD transFlags) {
  if ((transFlags & ~kBltFastFlags) != 0) return DDERR_INVALIDPARAMS;
  const bool sourceKeyed = (transFlags & DDBLTFAST_SRCCOLORKEY) != 0;
  const bool destKeyed = (transFlags & DDBLTFAST_DESTCOLORKEY) != 0;
  // A pixel can be keyed by the source or by the destination, not by both in one call.
  if (source == nullptr || (sourceKeyed && destKeyed)) return DDERR_INVALIDPARAMS;
  if (const HRESULT refused = CheckBlitSource(source); refused != DD_OK) return refused;
  RECT from;
  if (!source->ReadArea(sourceArea, from)) return DDERR_INVALIDRECT;
  // No clipping: the whole piece lands on this surface or nothing does.
  const std::uint64_t right = static_cast<std::uint64_t>(x) + RectWidth(from);
  // Added in 64 bits so that a huge position cannot wrap: x of 0xFFFFFFFF with a width of 2 gives
  // 0x100000001 and is refused, where 32 bits would give 1 and pass.
  const std::uint64_t bottom = static_cast<std::uint64_t>(y) + RectHeight(from);
  if (right > width_ || bottom > height_) return DDERR_INVALIDRECT;
  // Both far edges are now known to be within the surface, so this rectangle needs no ReadArea
  // before it goes to Area.
  const RECT target = {static_cast<LONG>(x), static_cast<LONG>(y), static_cast<LONG>(right),
                       static_cast<LONG>(bottom)};

  Snapshot copy;
  const ConstPixelArea input = SourcePixels(*source, from, copy);
  const PixelArea output = Area(target);
  // A key flag without a key set falls through to the plain copy, as in DoBlt. The source key
  // comes from the other surface, the destination key from this one.
  if (sourceKeyed && source->sourceKey_.set) {
    CopyPixelsSourceKeyed(output, input, source->sourceKey_.range);
  } else if (destKeyed && destKey_.set) {
    CopyPixelsDestKeyed(output, input, destKey_.range);
  } else {
    CopyPixels(output, input);
  }
  return DD_OK;
}

// Blits and flips are finished when their calls return, so both questions are always answered yes.
HRESULT SurfaceObject::StatusCall(const char* operation, DWORD flags, DWORD canFlag,
                                  DWORD doneFlag) {
  return owner_.Call(
      operation, id_, [&] { return call_args::Number(flags); },
      [&]() -> HRESULT {
        // The flags must be exactly one of the two questions; 0 or both together are refused.
        if (flags != canFlag && flags != doneFlag) return DDERR_INVALIDPARAMS;
        return DD_OK;
      });
}

HRESULT SurfaceObject::GetBltStatus(DWORD flags) {
  return StatusCall("GetBltStatus", flags, DDGBS_CANBLT, DDGBS_ISBLTDONE);
}

HRESULT SurfaceObject::Flip(LPDIRECTDRAWSURFACE override, DWORD flags) {
  return owner_.Call(
      "Flip", id_,
      [&] { return call_args::Join({IdArg(override), call_args::Number(flags)}); },
      [&]() -> HRESULT {
        if ((flags & ~DDFLIP_WAIT) != 0) return DDERR_INVALIDPARAMS;
        return DoFlip(static_cast<SurfaceObject*>(override));
      });
}

HRESULT SurfaceObject::DoFlip(SurfaceObject* override) {
  auto& members = chain_.members;
  // Only the first member can be flipped, and it needs at least one other to change places with.
  if (!IsRoot() || members.size() < 2) return DDERR_INVALIDCAPS;
  if (chain_.lost) return DDERR_SURFACELOST;
  for (const auto& member : members) {
    // A lock on any member stops the flip, because the pointer its holder has would end up
    // belonging to a different surface.
    if (member->locked_) return DDERR_SURFACEBUSY;
  }
  if (override != nullptr) {
    // The override must be another member of this same chain. Only these two change memory then,
    // and the rest keep theirs.
    if (override == this || &override->chain_ != &chain_) return DDERR_INVALIDPARAMS;
    std::swap(memory_, override->memory_);
  } else {
    // Each member takes the memory of the one after it; the old front buffer goes last.
    for (std::size_t i = 0; i + 1 < members.size(); ++i) {
      // With memories A, B, C the first swap gives B, A, C and the second B, C, A. Swapping
      // vectors exchanges their buffers without copying pixels, and ids, caps and colour keys stay
      // with their objects.
      std::swap(members[i]->memory_, members[i + 1]->memory_);
    }
  }
  // Comes after the swaps, so that the front surface already holds the new picture when it is
  // presented.
  if (chain_.primary) owner_.PresentPrimary();
  return DD_OK;
}

HRESULT SurfaceObject::GetFlipStatus(DWORD flags) {
  return StatusCall("GetFlipStatus", flags, DDGFS_CANFLIP, DDGFS_ISFLIPDONE);
}

HRESULT SurfaceObject::SetPalette(LPDIRECTDRAWPALETTE palette) {
  return owner_.Call(
      "SetPalette", id_,
      [&] {
        return call_args::Number(palette != nullptr ? static_cast<PaletteObject*>(palette)->Id() : 0);
      },
      [&]() -> HRESULT {
        auto* given = static_cast<PaletteObject*>(palette);
        if (given != nullptr && &given->Owner() != &owner_) return DDERR_INVALIDOBJECT;
        // The new palette is referenced before the old one is released. When the same palette is
        // set again its count goes from 1 to 2 and back to 1; the other order would let it reach 0
        // while still in use.
        if (given != nullptr) given->AddRef();
        PaletteObject* previous = std::exchange(chain_.palette, given);
        if (previous != nullptr) previous->Release();
        // Taking the palette away from the primary chain does not notify the owner; only a new
        // palette does.
        if (chain_.primary && given != nullptr) owner_.PaletteChanged(given);
        return DD_OK;
      });
}

HRESULT SurfaceObject::GetPalette(LPDIRECTDRAWPALETTE* palette) {
  return owner_.Call(
      "GetPalette", id_, [] { return std::string(); },
      [&]() -> HRESULT {
        if (palette == nullptr) return DDERR_INVALIDPARAMS;
        *palette = chain_.palette;
        // The caller's pointer has been set to null by now, so it is not left stale when there is
        // no palette.
        if (chain_.palette == nullptr) return DDERR_NOTFOUND;
        chain_.palette->AddRef();
        return DD_OK;
      });
}

HRESULT SurfaceObject::SetColorKey(DWORD flags, LPDDCOLORKEY key) {
  return owner_.Call(
      "SetColorKey", id_,
      [&] {
        if (key == nullptr) return call_args::Join({call_args::Number(flags), "null"});
        return call_args::Join({call_args::Number(flags), call_args::Number(key->dwColorSpaceLowValue),
                                call_args::Number(key->dwColorSpaceHighValue)});
      },
      [&]() -> HRESULT {
        // Tested before the key is looked at, so wrong flags cannot clear a key either. A null key
        // removes the key of the named kind.
        if (!OneKeyKind(flags)) return DDERR_INVALIDPARAMS;
        if (key == nullptr) {
          ((flags & DDCKEY_SRCBLT) != 0 ? sourceKey_ : destKey_) = Key{};
        } else {
          SetKey(flags, *key);
        }
        return DD_OK;
      });
}

HRESULT SurfaceObject::GetColorKey(DWORD flags, LPDDCOLORKEY key) {
  return owner_.Call(
      "GetColorKey", id_, [&] { return call_args::Number(flags); },
      [&]() -> HRESULT {
        if (!OneKeyKind(flags) || key == nullptr) return DDERR_INVALIDPARAMS;
        const Key& held = (flags & DDCKEY_SRCBLT) != 0 ? sourceKey_ : destKey_;
        if (!held.set) return DDERR_NOTFOUND;
        *key = held.asGiven;
        return DD_OK;
      });
}

HRESULT SurfaceObject::IsLost() {
  return owner_.Call(
      "IsLost", id_, [] { return std::string(); },
      [&] { return chain_.lost ? DDERR_SURFACELOST : DD_OK; });
}

HRESULT SurfaceObject::Restore() {
  // Restoring any member restores the whole chain, since the lost flag is shared. When nothing was
  // lost the pixels stay as they are.
  return owner_.Call(
      "Restore", id_, [] { return std::string(); },
      [&] {
        // The display memory comes back, but what it held is gone.
        if (chain_.lost)
          for (const auto& member : chain_.members) member->ForgetPixels();
        chain_.lost = false;
        return DD_OK;
      });
}

void SurfaceObject::ForgetPixels() {
  // Clears row by row and only as far as the width, so the gap bytes written by the constructor
  // survive.
  for (DWORD row = 0; row < height_; ++row) std::memset(memory_.data() + static_cast<std::size_t>(row) * pitch_, 0, width_);
}

HRESULT SurfaceObject::GetDC(HDC* dc) {
  return owner_.Call(
      "GetDC", id_, [] { return std::string(); },
      [&] {
        // Device contexts are not supported; the caller's handle is cleared so that it holds no
        // leftover value after the failure.
        if (dc != nullptr) *dc = nullptr;
        return DDERR_UNSUPPORTED;
      });
}

HRESULT SurfaceObject::ReleaseDC(HDC /*dc*/) {
  return owner_.Call(
      "ReleaseDC", id_, [] { return std::string(); }, [] { return DDERR_UNSUPPORTED; });
}
