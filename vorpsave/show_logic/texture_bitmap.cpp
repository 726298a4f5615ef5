/*
 * Checks a texture resource's length, then returns pointers into the caller's bytes, which must
 * outlive them.
 */
#include "vorpsave/show_logic/texture_bitmap.h"

#include <cstring>

namespace {
constexpr DWORD kInfoHeader = 40;
}  // namespace

TextureBitmap ReadTextureBitmap(std::span<const BYTE> bytes) {
  DWORD headerSize = 0;
  if (bytes.size() < sizeof headerSize) return {};
  std::memcpy(&headerSize, bytes.data(), sizeof headerSize);
  const std::size_t colours = kTextureColours * 4u;
  // The header size is compared first, so the unsigned subtraction cannot wrap.
  if (headerSize < kInfoHeader || headerSize > bytes.size() || bytes.size() - headerSize < colours + kTexturePixels)
    return {};
  return {bytes.data() + kInfoHeader, bytes.data() + headerSize + colours};
}
