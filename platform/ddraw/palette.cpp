/*
 * Keeps a palette's 256 colours and reads or replaces them in ranges. The calls that touch the
 * entries run inside the owner's Call, which may refuse them before the body runs. A replaced
 * range is reported to the owner, so that the picture can be shown again in the new colours. The
 * owner also destroys the object when the last reference goes.
 */
#include <cstdint>
#include <cstring>

#include "platform/ddraw/objects.h"

namespace {

// A range inside the 256 entries; computed wide, so that no first/count pair can wrap around.
bool RangeFits(DWORD first, DWORD count) {
  // With first 0xFFFFFFFF and count 2 a 32-bit sum would be 1 and pass; here it is 4294967297 and
  // fails.
  return static_cast<std::uint64_t>(first) + count <= 256;
}

std::string RangeArgs(DWORD flags, DWORD first, DWORD count) {
  return call_args::Join(
      {call_args::Number(flags), call_args::Number(first), call_args::Number(count)});
}

}  // namespace

PaletteObject::PaletteObject(DirectDrawObject& owner, DWORD caps, const PALETTEENTRY* entries)
    : owner_(owner),
      id_(owner.Backend().ObjectMade(DisplayObjectKind::kPalette,
                                     static_cast<IDirectDrawPalette*>(this))),
      caps_(caps) {
  std::memcpy(entries_, entries, sizeof entries_);
}

PaletteObject::~PaletteObject() { owner_.Backend().ObjectGone(static_cast<IDirectDrawPalette*>(this)); }

ULONG PaletteObject::AddRef() { return ++refs_; }

ULONG PaletteObject::Release() {
  const ULONG remaining = refs_ > 0 ? refs_ - 1 : 0;
  owner_.LogRelease("Release", id_, remaining);
  refs_ = remaining;
  // May delete this object, so the log call comes before it and only the local is read after it.
  if (remaining == 0) owner_.DestroyPalette(this);
  return remaining;
}

HRESULT PaletteObject::GetCaps(LPDWORD caps) {
  return owner_.Call(
      "GetCaps", id_, [] { return std::string(); },
      [&]() -> HRESULT {
        if (caps == nullptr) return DDERR_INVALIDPARAMS;
        *caps = caps_;
        return DD_OK;
      });
}

HRESULT PaletteObject::GetEntries(DWORD flags, DWORD first, DWORD count, LPPALETTEENTRY entries) {
  return owner_.Call(
      "GetEntries", id_, [&] { return RangeArgs(flags, first, count); },
      [&]() -> HRESULT {
        if (!RangeFits(first, count)) return DDERR_INVALIDPARAMS;
        // An empty range succeeds even with a null pointer.
        if (count == 0) return DD_OK;
        if (entries == nullptr) return DDERR_INVALIDPARAMS;
        std::memcpy(entries, entries_ + first, count * sizeof(PALETTEENTRY));
        return DD_OK;
      });
}

HRESULT PaletteObject::SetEntries(DWORD flags, DWORD first, DWORD count,
                                  const PALETTEENTRY* entries) {
  return owner_.Call(
      "SetEntries", id_, [&] { return RangeArgs(flags, first, count); },
      [&]() -> HRESULT {
        if (!RangeFits(first, count)) return DDERR_INVALIDPARAMS;
        if (count == 0) return DD_OK;
        if (entries == nullptr) return DDERR_INVALIDPARAMS;
        // memmove, as the caller's entries may overlap this array.
        std::memmove(entries_ + first, entries, count * sizeof(PALETTEENTRY));
        owner_.PaletteChanged(this);
        return DD_OK;
      });
}
