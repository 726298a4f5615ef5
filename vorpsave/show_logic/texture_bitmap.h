// The background's texture as its bitmap resource holds it: an information header (its size in
// the first 32-bit word, at least 40), 256 colour entries (blue, green, red, reserved) from byte
// 40, and the 64 x 64 pixels from byte (header size + 1024).
#pragma once

#include <span>

#include "platform/win/wintypes.h"

struct TextureBitmap {
  const BYTE* colours = nullptr;  // 256 entries of four bytes
  const BYTE* pixels = nullptr;   // 64 * 64 bytes
};

constexpr int kTexturePixels = 64 * 64;
constexpr int kTextureColours = 256;

// The parts of the resource, or nulls when it is too short to hold them all.
TextureBitmap ReadTextureBitmap(std::span<const BYTE> bytes);
