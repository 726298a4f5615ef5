// The file formats the generator writes: 8-bit BMP (file header, 40-byte info header, 256
// colours, rows bottom first), canonical 44-byte-header WAVE with 8-bit PCM, RGBA PNG, and icon
// files of PNG pictures.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "assets/image.h"

inline constexpr int kSampleRate = 22050;

std::vector<std::uint8_t> BmpBytes(const IndexedImage& image, const Palette& palette);
// `samples` are unsigned 8-bit, interleaved when there are two channels. The data is kept to an
// even length (a mono sound may gain one silent sample), so no pad byte follows it.
std::vector<std::uint8_t> WavBytes(std::span<const std::uint8_t> samples, int channels);

// Throws std::runtime_error when the picture cannot be encoded.
std::vector<std::uint8_t> PngBytes(const RgbaImage& image);
// An icon file (.ico) holding the pictures, each stored as PNG, in the order given.
std::vector<std::uint8_t> IcoBytes(std::span<const RgbaImage> pictures);

// Each throws std::runtime_error when the file cannot be written.
void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes);
void WritePng(const std::string& path, const RgbaImage& image);
