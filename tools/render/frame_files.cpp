/*
 * Encodes a captured frame as PNG and captured sound as WAV. Both build the whole file in memory
 * and hand it to WriteWholeFile in one go, so an encoding failure leaves no file behind.
 */
#include "tools/render/frame_files.h"

#include <cerrno>

#include "tools/file_bytes.h"
#include "tools/whole_file.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

bool WriteIndexedPng(const std::string& path, const std::vector<BYTE>& pixels, int width, int height,
                     const PALETTEENTRY* entries) {
  // Three bytes a pixel. The loop below runs over pixels, so that vector must not hold more than
  // width * height entries.
  std::vector<BYTE> rgb(static_cast<size_t>(width) * height * 3);
  for (size_t i = 0; i < pixels.size(); ++i) {
    const PALETTEENTRY& e = entries[pixels[i]];
    rgb[3 * i] = e.peRed;
    rgb[3 * i + 1] = e.peGreen;
    rgb[3 * i + 2] = e.peBlue;
  }
  std::vector<BYTE> png;
  // The encoder takes a plain function pointer, so the lambda captures nothing and gets the vector
  // through context.
  auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<BYTE>*>(context);
    const auto* bytes = static_cast<const BYTE*>(data);
    out->insert(out->end(), bytes, bytes + size);
  };
  if (!stbi_write_png_to_func(append, &png, width, height, 3, rgb.data(), width * 3)) {
    // Callers report errno, so a failed encoding needs a value there too.
    errno = ENOMEM;
    return false;
  }
  return WriteWholeFile(path, png.data(), png.size());
}

bool WriteStereoWav(const std::string& path, const std::vector<std::int16_t>& samples, DWORD rate) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<BYTE> wav;
  wav.reserve(44 + dataBytes);
  PutWavHeader(wav, 2, rate, 16, dataBytes);
  // Going through the unsigned type keeps the bit pattern: -2 becomes 0xFFFE and is written as FE
  // FF.
  for (std::int16_t sample : samples) PutLittleEndian(wav, static_cast<std::uint16_t>(sample), 2);
  return WriteWholeFile(path, wav.data(), wav.size());
}
