/*
 * Lays out BMP, WAV, PNG and ICO files as byte vectors in memory and writes finished bytes to
 * disk. An icon holds complete PNG files, so IcoBytes gets each picture from PngBytes, the same
 * encoder WritePng uses. Encoding or writing that fails throws std::runtime_error; WritePng
 * encodes before it calls WriteFile, so a picture that cannot be encoded leaves the file on disk
 * untouched.
 */
#include "assets/writers.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "tools/file_bytes.h"
#include "tools/whole_file.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) { PutLittleEndian(out, v, 2); }
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) { PutLittleEndian(out, v, 4); }

}  // namespace

std::vector<std::uint8_t> BmpBytes(const IndexedImage& image, const Palette& palette) {
  // BMP rows take a multiple of four bytes: a width of 5 gives a stride of 8, while 64 stays 64.
  const std::uint32_t stride = (image.width + 3) & ~3u;
  const std::uint32_t bits = stride * image.height;
  // File header, info header and colour table come to 1078 bytes. The pixels start there, so the
  // palette loop below has to write exactly 256 entries of four bytes.
  const std::uint32_t offset = 14 + 40 + 256 * 4;
  std::vector<std::uint8_t> out;
  out.reserve(offset + bits);
  out.push_back('B');
  out.push_back('M');
  Put32(out, offset + bits);
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, 40);
  Put32(out, image.width);
  Put32(out, image.height);  // positive: bottom row first
  Put16(out, 1);             // planes
  Put16(out, 8);             // bits per pixel
  Put32(out, 0);             // no compression
  Put32(out, bits);
  Put32(out, 2835);  // 72 dots per inch
  Put32(out, 2835);
  Put32(out, 256);  // colours used
  Put32(out, 0);    // all of them important
  for (const Rgb& c : palette) {
    out.push_back(c.b);
    out.push_back(c.g);
    out.push_back(c.r);
    out.push_back(0);
  }
  for (int y = image.height - 1; y >= 0; --y) {
    for (int x = 0; x < image.width; ++x) out.push_back(image.At(x, y));
    for (std::uint32_t pad = image.width; pad < stride; ++pad) out.push_back(0);
  }
  return out;
}

std::vector<std::uint8_t> WavBytes(std::span<const std::uint8_t> samples, int channels) {
  // An odd count gets one silent sample more, so that the data chunk needs no pad byte.
  const bool pad = samples.size() % 2 != 0;
  // The header needs the padded length: 1001 samples give 1002 data bytes.
  const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() + (pad ? 1 : 0));
  std::vector<std::uint8_t> out;
  out.reserve(44 + bytes);
  PutWavHeader(out, channels, kSampleRate, 8, bytes);
  out.insert(out.end(), samples.begin(), samples.end());
  // Unsigned 8-bit sound has its midpoint at 128; a 0 here would end the sound with a click.
  if (pad) out.push_back(128);
  return out;
}

void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  if (!WriteWholeFile(path, bytes.data(), bytes.size()))
    throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
}

std::vector<std::uint8_t> PngBytes(const RgbaImage& image) {
  std::vector<std::uint8_t> png;
  // The lambda captures nothing so that it converts to the plain function pointer the C library
  // takes; the vector travels through `context` instead. It appends, so the output may arrive in
  // several pieces.
  auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
  };
  if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
    throw std::runtime_error("cannot encode a " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                             " picture as PNG");
  }
  return png;
}

std::vector<std::uint8_t> IcoBytes(std::span<const RgbaImage> pictures) {
  // The header (reserved, type 1 for icons, count), one 16-byte entry per picture, the pictures.
  std::vector<std::uint8_t> out;
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, static_cast<std::uint16_t>(pictures.size()));
  // Every picture is encoded before the first entry is written, because an entry states its PNG's
  // size and position.
  std::vector<std::vector<std::uint8_t>> pngs;
  for (const RgbaImage& p : pictures) pngs.push_back(PngBytes(p));
  // Offsets count from the start of the file: with two pictures the first PNG begins at 6 + 32 =
  // 38, and if it is 1000 bytes long the second begins at 1038.
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * pictures.size());
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    // A side of 256 is written as 0, the one size a byte cannot hold.
    out.push_back(static_cast<std::uint8_t>(pictures[i].width & 0xFF));
    out.push_back(static_cast<std::uint8_t>(pictures[i].height & 0xFF));
    out.push_back(0);  // no colour table
    out.push_back(0);
    Put16(out, 1);   // planes
    Put16(out, 32);  // bits per pixel
    Put32(out, static_cast<std::uint32_t>(pngs[i].size()));
    Put32(out, offset);
    offset += static_cast<std::uint32_t>(pngs[i].size());
  }
  // The order must match the entries, whose offsets were summed in this sequence with no gaps.
  for (const auto& png : pngs) out.insert(out.end(), png.begin(), png.end());
  return out;
}

void WritePng(const std::string& path, const RgbaImage& image) { WriteFile(path, PngBytes(image)); }
