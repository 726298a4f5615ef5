#include "platform/ddraw/pixels.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

BYTE* Row(const PixelArea& area, DWORD row) {
  return area.first + static_cast<std::ptrdiff_t>(row) * area.pitch;
}
const BYTE* Row(const ConstPixelArea& area, DWORD row) {
  return area.first + static_cast<std::ptrdiff_t>(row) * area.pitch;
}

// A key as a start and a span in byte arithmetic, so that the test "inside the key" is one
// subtraction and one comparison that the compiler turns into vector code.
struct ByteKey {
  bool empty;
  BYTE low;
  BYTE span;
};

ByteKey ToByteKey(KeyRange key) {
  if (key.low > key.high || key.low > 255) return {true, 0, 0};
  const DWORD high = std::min<DWORD>(key.high, 255);
  return {false, static_cast<BYTE>(key.low), static_cast<BYTE>(high - key.low)};
}

enum class KeyOn { kSource, kDestination };

// A source key keeps the destination where the source pixel is inside the key; a destination key
// writes the source only where the destination pixel is inside it.
template <KeyOn kOn>
void CopyKeyed(const PixelArea& area, const ConstPixelArea& source, ByteKey k) {
  // Sizes in locals: the byte stores below could otherwise change them, as far as the compiler
  // knows, and the loop would stay scalar.
  const DWORD width = area.width;
  const DWORD height = area.height;
  for (DWORD row = 0; row < height; ++row) {
    BYTE* out = Row(area, row);
    const BYTE* in = Row(source, row);
    for (DWORD x = 0; x < width; ++x) {
      const BYTE s = in[x];
      const BYTE d = out[x];
      const BYTE tested = kOn == KeyOn::kSource ? s : d;
      const bool keyed = static_cast<BYTE>(tested - k.low) <= k.span;
      if constexpr (kOn == KeyOn::kSource) {
        out[x] = keyed ? d : s;
      } else {
        out[x] = keyed ? s : d;
      }
    }
  }
}

}  // namespace

void FillPixels(const PixelArea& area, BYTE index) {
  if (area.pitch == static_cast<LONG>(area.width)) {
    std::memset(area.first, index, static_cast<std::size_t>(area.width) * area.height);
    return;
  }
  for (DWORD row = 0; row < area.height; ++row) std::memset(Row(area, row), index, area.width);
}

void CopyPixels(const PixelArea& area, const ConstPixelArea& source) {
  for (DWORD row = 0; row < area.height; ++row) {
    std::memcpy(Row(area, row), Row(source, row), area.width);
  }
}

void CopyPixelsSourceKeyed(const PixelArea& area, const ConstPixelArea& source, KeyRange key) {
  const ByteKey k = ToByteKey(key);
  if (k.empty) {
    CopyPixels(area, source);
    return;
  }
  CopyKeyed<KeyOn::kSource>(area, source, k);
}

void CopyPixelsDestKeyed(const PixelArea& area, const ConstPixelArea& source, KeyRange key) {
  const ByteKey k = ToByteKey(key);
  if (k.empty) return;
  CopyKeyed<KeyOn::kDestination>(area, source, k);
}

void StretchPixels(const PixelArea& area, const ConstPixelArea& source, const KeyRange* sourceKey) {
  std::vector<DWORD> columns(area.width);
  for (DWORD x = 0; x < area.width; ++x) {
    columns[x] = static_cast<DWORD>(static_cast<std::uint64_t>(x) * source.width / area.width);
  }
  const ByteKey k = sourceKey != nullptr ? ToByteKey(*sourceKey) : ByteKey{true, 0, 0};
  for (DWORD row = 0; row < area.height; ++row) {
    const DWORD sourceRow =
        static_cast<DWORD>(static_cast<std::uint64_t>(row) * source.height / area.height);
    BYTE* out = Row(area, row);
    const BYTE* in = Row(source, sourceRow);
    for (DWORD x = 0; x < area.width; ++x) {
      const BYTE s = in[columns[x]];
      const bool keyed = !k.empty && static_cast<BYTE>(s - k.low) <= k.span;
      out[x] = keyed ? out[x] : s;
    }
  }
}
