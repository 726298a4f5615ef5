// The background's texture resource. Whatever its bytes, a texture that reads has its colours
// and its pixels wholly within them, the pixels behind the header it names.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "vorpsave/show_logic/texture_bitmap.h"

namespace {
void Require(bool holds) {
  if (!holds) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const TextureBitmap texture = ReadTextureBitmap(std::span<const BYTE>(data, size));
  Require((texture.colours == nullptr) == (texture.pixels == nullptr));
  if (texture.pixels == nullptr) return 0;
  DWORD headerSize = 0;
  std::memcpy(&headerSize, data, sizeof headerSize);
  Require(texture.colours == data + 40 && texture.pixels == data + headerSize + kTextureColours * 4);
  Require(texture.colours + kTextureColours * 4 <= data + size);
  Require(texture.pixels + kTexturePixels <= data + size);
  return 0;
}
