#include "platform/ddraw/argb_kernels.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

void BuildBytePlanes(const ArgbTable& table, BYTE (&planes)[3][256]) {
  for (int i = 0; i < 256; ++i) {
    planes[0][i] = static_cast<BYTE>(table[i]);
    planes[1][i] = static_cast<BYTE>(table[i] >> 8);
    planes[2][i] = static_cast<BYTE>(table[i] >> 16);
  }
}

#if defined(__x86_64__) || defined(__i386__)

bool BytePlanesSupported() {
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
         __builtin_cpu_supports("avx512vbmi");
}

namespace {

// One byte plane of the table, 256 bytes, in four vector registers.
struct Plane {
  __m512i quarter[4];
};

[[gnu::target("avx512f,avx512bw,avx512vbmi")]] inline __m512i LookUp(const Plane& p, __m512i indices) {
  // A two-register byte permute reaches 128 entries; the index's top bit picks the half.
  const __m512i low = _mm512_permutex2var_epi8(p.quarter[0], indices, p.quarter[1]);
  const __m512i high = _mm512_permutex2var_epi8(p.quarter[2], indices, p.quarter[3]);
  return _mm512_mask_blend_epi8(_mm512_movepi8_mask(indices), low, high);
}

// Interleaving the planes works within 128-bit lanes. The indices are put in the order that makes
// the interleaved pixels come out in the source's order: byte 16 L + 4 j + i of the reordered
// indices is index 16 j + 4 L + i.
struct LaneOrder {
  alignas(64) BYTE bytes[64];
  constexpr LaneOrder() : bytes() {
    for (int lane = 0; lane < 4; ++lane)
      for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) bytes[16 * lane + 4 * j + i] = static_cast<BYTE>(16 * j + 4 * lane + i);
  }
};
constexpr LaneOrder kLaneOrder;

// 64 indices into 64 pixels, in four vectors of 16.
[[gnu::target("avx512f,avx512bw,avx512vbmi"), gnu::always_inline]] inline void Convert64(
    const Plane& blue, const Plane& green, const Plane& red, __m512i order, __m512i loaded, __m512i (&pixels)[4]) {
  // The reorder as a two-register permute of one register (the one-register form trips a false
  // uninitialised-use warning in the compiler's own header).
  const __m512i indices = _mm512_permutex2var_epi8(loaded, order, loaded);
  const __m512i b = LookUp(blue, indices);
  const __m512i g = LookUp(green, indices);
  const __m512i r = LookUp(red, indices);
  const __m512i opaque = _mm512_set1_epi8(static_cast<char>(0xFF));
  const __m512i bgLow = _mm512_unpacklo_epi8(b, g);
  const __m512i bgHigh = _mm512_unpackhi_epi8(b, g);
  const __m512i raLow = _mm512_unpacklo_epi8(r, opaque);
  const __m512i raHigh = _mm512_unpackhi_epi8(r, opaque);
  pixels[0] = _mm512_unpacklo_epi16(bgLow, raLow);
  pixels[1] = _mm512_unpackhi_epi16(bgLow, raLow);
  pixels[2] = _mm512_unpacklo_epi16(bgHigh, raHigh);
  pixels[3] = _mm512_unpackhi_epi16(bgHigh, raHigh);
}

}  // namespace

[[gnu::target("avx512f,avx512bw,avx512vbmi")]] void ConvertRowByBytePlanes(const BYTE (&planes)[3][256],
                                                                           const BYTE* in, DWORD width,
                                                                           std::uint32_t* out) {
  Plane blue, green, red;
  for (int q = 0; q < 4; ++q) {
    blue.quarter[q] = _mm512_loadu_si512(planes[0] + 64 * q);
    green.quarter[q] = _mm512_loadu_si512(planes[1] + 64 * q);
    red.quarter[q] = _mm512_loadu_si512(planes[2] + 64 * q);
  }
  const __m512i order = _mm512_load_si512(kLaneOrder.bytes);
  DWORD x = 0;
  for (; x + 64 <= width; x += 64) {
    __m512i pixels[4];
    Convert64(blue, green, red, order, _mm512_loadu_si512(in + x), pixels);
    _mm512_storeu_si512(out + x, pixels[0]);
    _mm512_storeu_si512(out + x + 16, pixels[1]);
    _mm512_storeu_si512(out + x + 32, pixels[2]);
    _mm512_storeu_si512(out + x + 48, pixels[3]);
  }
  if (x == width) return;
  // The last indices of a row that is not a whole number of vectors.
  const DWORD count = width - x;
  __m512i pixels[4];
  Convert64(blue, green, red, order, _mm512_maskz_loadu_epi8((__mmask64{1} << count) - 1, in + x), pixels);
  for (DWORD j = 0; 16 * j < count; ++j) {
    const DWORD left = count - 16 * j;
    const __mmask16 keep = left >= 16 ? __mmask16{0xFFFF} : static_cast<__mmask16>((1u << left) - 1);
    _mm512_mask_storeu_epi32(out + x + 16 * j, keep, pixels[j]);
  }
}

#else

bool BytePlanesSupported() { return false; }

void ConvertRowByBytePlanes(const BYTE (&)[3][256], const BYTE*, DWORD, std::uint32_t*) {}

#endif
