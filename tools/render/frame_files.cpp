#include "tools/render/frame_files.h"

#include <cstdio>
#include <memory>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

bool WriteIndexedPng(const std::string& path, const std::vector<BYTE>& pixels, int width, int height,
                     const PALETTEENTRY* entries) {
  std::vector<BYTE> rgb(static_cast<size_t>(width) * height * 3);
  for (size_t i = 0; i < pixels.size(); ++i) {
    const PALETTEENTRY& e = entries[pixels[i]];
    rgb[3 * i] = e.peRed;
    rgb[3 * i + 1] = e.peGreen;
    rgb[3 * i + 2] = e.peBlue;
  }
  return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}

namespace {
void PutLe(std::FILE* f, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((value >> (8 * i)) & 0xFF), f);
}
}  // namespace

bool WriteStereoWav(const std::string& path, const std::vector<std::int16_t>& samples, DWORD rate) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) return false;
  std::FILE* f = file.get();
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  PutLe(f, 36 + dataBytes, 4);
  std::fwrite("WAVEfmt ", 1, 8, f);
  PutLe(f, 16, 4);
  PutLe(f, 1, 2);  // PCM
  PutLe(f, 2, 2);  // stereo
  PutLe(f, rate, 4);
  PutLe(f, rate * 4, 4);
  PutLe(f, 4, 2);
  PutLe(f, 16, 2);
  std::fwrite("data", 1, 4, f);
  PutLe(f, dataBytes, 4);
  for (std::int16_t sample : samples) PutLe(f, static_cast<std::uint16_t>(sample), 2);
  return std::ferror(f) == 0;
}
