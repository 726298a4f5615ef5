// Building the bytes of the files the build's tools write: numbers low byte first, four-letter
// tags, and the header of an uncompressed PCM WAV file.
#pragma once

#include <cstdint>
#include <vector>

inline void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF));
}

inline void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// The 44-byte header of a PCM WAV file whose `dataBytes` bytes of samples follow it.
inline void PutWavHeader(std::vector<std::uint8_t>& out, int channels, std::uint32_t rate, int bitsPerSample,
                         std::uint32_t dataBytes) {
  const std::uint32_t frameBytes = static_cast<std::uint32_t>(channels * bitsPerSample / 8);
  PutTag(out, "RIFF");
  PutLittleEndian(out, 36 + dataBytes, 4);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutLittleEndian(out, 16, 4);
  PutLittleEndian(out, 1, 2);  // PCM
  PutLittleEndian(out, static_cast<std::uint32_t>(channels), 2);
  PutLittleEndian(out, rate, 4);
  PutLittleEndian(out, rate * frameBytes, 4);  // bytes per second
  PutLittleEndian(out, frameBytes, 2);         // block align
  PutLittleEndian(out, static_cast<std::uint32_t>(bitsPerSample), 2);
  PutTag(out, "data");
  PutLittleEndian(out, dataBytes, 4);
}
