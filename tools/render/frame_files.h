// Writing what the render tool captured: frames as PNG pictures, sound as a WAV file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ddraw/ddraw.h"

// Both return false when the file cannot be written, with errno saying why.

// An 8-bit picture through its 256 palette entries, as 24-bit PNG.
bool WriteIndexedPng(const std::string& path, const std::vector<BYTE>& pixels, int width, int height,
                     const PALETTEENTRY* entries);

// 16-bit stereo samples, left first, as a canonical 44-byte-header WAV file.
bool WriteStereoWav(const std::string& path, const std::vector<std::int16_t>& samples, DWORD rate);
