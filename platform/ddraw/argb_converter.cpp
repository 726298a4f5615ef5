/*
 * Turns rows of palette indices into 32-bit pixels by one of three table methods, chosen at
 * construction and then fixed. SetEntries rebuilds the tables that method reads, so it comes
 * before the first conversion and after each palette change. Convert walks the frame and hands
 * each row to ConvertRow.
 */
#include "platform/ddraw/argb_converter.h"

#include <cstring>
#include <new>

#include "platform/ddraw/argb_kernels.h"

namespace {

constexpr std::size_t kPairCount = 1u << 16;

}  // namespace

bool ArgbConverter::Supported(Kind kind) { return kind != Kind::kBytePlanes || BytePlanesSupported(); }

ArgbConverter::Kind ArgbConverter::Fastest() {
  return Supported(Kind::kBytePlanes) ? Kind::kBytePlanes : Kind::kPairs;
}

const char* ArgbConverter::NameOf(Kind kind) {
  switch (kind) {
    case Kind::kPlain:
      return "plain";
    case Kind::kPairs:
      return "pairs";
    case Kind::kBytePlanes:
      return "byte planes";
  }
  return "?";
}

// An unsupported kind falls back to kPlain, so GetKind may differ from what was asked.
ArgbConverter::ArgbConverter(Kind kind) : kind_(Supported(kind) ? kind : Kind::kPlain), tables_(new Tables) {
  std::memset(tables_->argb, 0, sizeof tables_->argb);
  if (kind_ == Kind::kPairs) tables_->pairs.reset(new std::uint32_t[2 * kPairCount]());
}

void ArgbConverter::SetEntries(const PALETTEENTRY* entries) {
  Tables& t = *tables_;
  // Fades change the entries every frame; a still palette is compared, not made again.
  if (made_ && std::memcmp(t.entries, entries, sizeof t.entries) == 0) return;
  std::memcpy(t.entries, entries, sizeof t.entries);
  // Built for every kind, since the pair table and the byte planes derive from it.
  BuildArgbTable(entries, t.argb);
  switch (kind_) {
    case Kind::kPlain:
      break;
    case Kind::kPairs:
      BuildArgbPairs(t.argb, t.pairs.get());
      break;
    case Kind::kBytePlanes:
      BuildBytePlanes(t.argb, t.planes);
      break;
  }
  // Until this is set, the saved entries hold nothing to compare with.
  made_ = true;
}

void ArgbConverter::ConvertRow(const BYTE* in, DWORD width, std::uint32_t* out) const {
  switch (kind_) {
    case Kind::kPlain:
      ConvertToArgb(in, 0, width, 1, tables_->argb, out, 0);
      return;
    case Kind::kPairs:
      // Indices 3 and 5 form 3 + 5 * 256 = 1283, so their pixels are table words 2566 and 2567.
      ConvertRowByPairs(tables_->pairs.get(), in, width, out);
      return;
    case Kind::kBytePlanes:
      ConvertRowByBytePlanes(tables_->planes, in, width, out);
      return;
  }
}

void ArgbConverter::Convert(const BYTE* source, LONG sourcePitch, DWORD width, DWORD height,
                            std::uint32_t* target, std::size_t targetPitch) const {
  for (DWORD row = 0; row < height; ++row) {
    // The signed cast keeps a negative pitch stepping backwards through memory.
    ConvertRow(source + static_cast<std::ptrdiff_t>(row) * sourcePitch, width,
               reinterpret_cast<std::uint32_t*>(reinterpret_cast<BYTE*>(target) + row * targetPitch));
  }
}
