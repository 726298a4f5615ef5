#include "platform/ddraw/streamed_rows.h"

#include <cstring>

// Streaming stores of 16 bytes are in every x86-64 processor (SSE2); side by side, 32-byte ones
// streamed no faster here: memory is what limits them.
#ifdef __SSE2__
#include <immintrin.h>
#define FLARNEX_STREAMS 1
#endif

namespace {

constexpr std::size_t kLinePixels = 64 / sizeof(std::uint32_t);

template <std::size_t Pixels>
inline void CopyBlock(const std::uint32_t* from, std::uint32_t* to) {
  std::memcpy(to, from, Pixels * sizeof(std::uint32_t));
}

// Fewer pixels than a cache line holds, in overlapping blocks that stay within the count.
inline void CopyFew(const std::uint32_t* from, std::uint32_t* to, std::size_t count) {
  if (count >= 8) {
    CopyBlock<8>(from, to);
    CopyBlock<8>(from + count - 8, to + count - 8);
  } else if (count >= 4) {
    CopyBlock<4>(from, to);
    CopyBlock<4>(from + count - 4, to + count - 4);
  } else if (count >= 2) {
    CopyBlock<2>(from, to);
    CopyBlock<2>(from + count - 2, to + count - 2);
  } else if (count == 1) {
    *to = *from;
  }
}

}  // namespace

void StreamRow(const std::uint32_t* from, std::uint32_t* to, std::size_t count) {
#ifdef FLARNEX_STREAMS
  // Pixels are whole words, so a row meets its first line after a whole number of them.
  const std::size_t toLine =
      ((64 - (reinterpret_cast<std::uintptr_t>(to) & 63)) & 63) / sizeof(std::uint32_t);
  // A row that covers no whole line has nothing to stream.
  if (count < toLine + kLinePixels) {
    std::memcpy(to, from, count * sizeof(std::uint32_t));
    return;
  }
  CopyFew(from, to, toLine);
  std::size_t x = toLine;
  for (; x + kLinePixels <= count; x += kLinePixels) {
    for (std::size_t part = 0; part < kLinePixels; part += 4) {
      const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x + part));
      _mm_stream_si128(reinterpret_cast<__m128i*>(to + x + part), four);
    }
  }
  CopyFew(from + x, to + x, count - x);
#else
  std::memcpy(to, from, count * sizeof(std::uint32_t));
#endif
}

void FinishStreamedRows() {
#ifdef FLARNEX_STREAMS
  _mm_sfence();
#endif
}
