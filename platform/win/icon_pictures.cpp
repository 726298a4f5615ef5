#include "platform/win/icon_pictures.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr BYTE kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kPngHeaderEnd = 24;  // signature, the IHDR chunk's length and name, width, height
constexpr std::size_t kDirectoryHeader = 6, kDirectoryEntry = 16;

std::uint32_t Big32(const BYTE* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}
std::uint32_t Little32(const BYTE* p) {
  return p[0] | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}
unsigned Little16(const BYTE* p) { return p[0] | unsigned{p[1]} << 8; }

// The picture, when the bytes are a PNG with a sensible size.
bool ReadPng(std::span<const BYTE> png, IconPicture& out) {
  if (png.size() < kPngHeaderEnd || !std::equal(std::begin(kPngSignature), std::end(kPngSignature), png.begin()) ||
      !std::equal(png.begin() + 12, png.begin() + 16, "IHDR")) {
    return false;
  }
  const std::uint32_t width = Big32(&png[16]), height = Big32(&png[20]);
  constexpr std::uint32_t kLargest = 1024;
  if (width == 0 || height == 0 || width > kLargest || height > kLargest) return false;
  out = {png, static_cast<int>(width), static_cast<int>(height)};
  return true;
}

}  // namespace

std::vector<IconPicture> IconPictures(std::span<const BYTE> resource) {
  IconPicture single;
  if (ReadPng(resource, single)) return {single};
  // An icon directory: reserved 0, type 1, the count, then per picture its width, height, colour
  // count, reserved, planes, bits (2 each from the fifth byte on), byte count and offset.
  if (resource.size() < kDirectoryHeader || Little16(&resource[0]) != 0 || Little16(&resource[2]) != 1) return {};
  const std::size_t count = Little16(&resource[4]);
  if (count == 0 || resource.size() < kDirectoryHeader + count * kDirectoryEntry) return {};
  std::vector<IconPicture> pictures;
  for (std::size_t i = 0; i < count; ++i) {
    const BYTE* entry = &resource[kDirectoryHeader + i * kDirectoryEntry];
    const std::uint64_t size = Little32(entry + 8), offset = Little32(entry + 12);
    IconPicture picture;
    if (offset + size > resource.size() || !ReadPng(resource.subspan(offset, size), picture)) return {};
    pictures.push_back(picture);
  }
  return pictures;
}

const IconPicture* PictureToFit(std::span<const IconPicture> pictures, int maxWidth, int maxHeight) {
  const IconPicture* best = nullptr;
  const IconPicture* smallest = nullptr;
  for (const IconPicture& p : pictures) {
    const int area = p.width * p.height;
    if (!smallest || area < smallest->width * smallest->height) smallest = &p;
    if (p.width <= maxWidth && p.height <= maxHeight && (!best || area > best->width * best->height)) best = &p;
  }
  return best ? best : smallest;
}
