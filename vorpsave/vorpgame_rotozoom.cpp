#include "vorpsave/vorpgame_rotozoom.h"

#include <cstring>

// Everything here is 32-bit arithmetic that wraps, so it is done on uint32_t. Only bits 16 to 21
// of the running texel coordinates u and v choose the texel, so the row loop keeps both shifted
// left by 10: the six texel bits sit at the top of the word, carries fall off the end, and neither
// coordinate ever needs masking.
namespace {

using u32 = std::uint32_t;
using i32 = std::int32_t;

struct Steps {
  i32 sine;
  i32 cosine;
  i32 halfWidth;  // half the screen width in texels
  u32 du;
  u32 dv;
};

Steps StepsFor(const SineTable& table, const RotozoomView& view, i32 divisor) {
  Steps s;
  s.sine = SineOf(table, view.angle);
  s.cosine = CosineOf(table, view.angle);
  s.halfWidth = static_cast<i32>(static_cast<u32>(view.zoom) * 320u) >> 16;
  s.du = static_cast<u32>(static_cast<i32>(2u * static_cast<u32>(s.sine) * static_cast<u32>(s.halfWidth)) / divisor);
  s.dv = static_cast<u32>(static_cast<i32>(2u * static_cast<u32>(s.cosine) * static_cast<u32>(s.halfWidth)) / divisor);
  return s;
}

// The texel row of screen row y, in whole texels; rows that share it are drawn alike.
i32 TexelRowOf(int y, i32 zoom) {
  return static_cast<i32>(static_cast<u32>(y - 240) * static_cast<u32>(zoom)) >> 16;
}

template <int kColumnStep, int kCount>
void DrawRow(std::uint8_t* __restrict out, const std::uint8_t* __restrict texture, u32 u, u32 v, const u32 du,
             const u32 dv) {
  if constexpr (kColumnStep == 1) {
    // The texel offsets of the whole row are worked out into a small table first, eight at a time
    // in two independent runs of four, and then looked up and stored eight bytes at a time.
    typedef u32 Lanes __attribute__((vector_size(16)));
    alignas(16) u32 offsets[kCount];
    Lanes lu = {u, u + du, u + 2 * du, u + 3 * du};
    Lanes lv = {v, v + dv, v + 2 * dv, v + 3 * dv};
    Lanes mu = lu + 4 * du;
    Lanes mv = lv + 4 * dv;
    const u32 du8 = 8 * du;
    const u32 dv8 = 8 * dv;
    for (int i = 0; i < kCount; i += 8) {
      const Lanes a = (lu >> 26) | ((lv >> 20) & 0xFC0u);
      const Lanes b = (mu >> 26) | ((mv >> 20) & 0xFC0u);
      std::memcpy(offsets + i, &a, sizeof a);
      std::memcpy(offsets + i + 4, &b, sizeof b);
      lu += du8;
      lv += dv8;
      mu += du8;
      mv += dv8;
    }
    for (int i = 0; i < kCount; i += 8) {
      const std::uint64_t word =
          static_cast<std::uint64_t>(texture[offsets[i]]) | static_cast<std::uint64_t>(texture[offsets[i + 1]]) << 8 |
          static_cast<std::uint64_t>(texture[offsets[i + 2]]) << 16 |
          static_cast<std::uint64_t>(texture[offsets[i + 3]]) << 24 |
          static_cast<std::uint64_t>(texture[offsets[i + 4]]) << 32 |
          static_cast<std::uint64_t>(texture[offsets[i + 5]]) << 40 |
          static_cast<std::uint64_t>(texture[offsets[i + 6]]) << 48 |
          static_cast<std::uint64_t>(texture[offsets[i + 7]]) << 56;
      std::memcpy(out + i, &word, sizeof word);
    }
  } else {
    for (int i = 0; i < kCount; ++i) {
      out[i * kColumnStep] = texture[(u >> 26) | ((v >> 20) & 0xFC0u)];
      u += du;
      v += dv;
    }
  }
}

template <int kStep>
void DrawFrame(std::uint8_t* frame, std::ptrdiff_t pitch, const std::uint8_t* texture, const SineTable& table,
               const RotozoomView& view) {
  constexpr int kCount = kRotozoomWidth / kStep;
  const Steps s = StepsFor(table, view, kCount);
  const u32 du = s.du << 10;
  const u32 dv = s.dv << 10;
  const std::uint8_t* drawn = nullptr;
  i32 drawnRow = 0;
  for (int y = 0; y < kRotozoomHeight; y += kStep) {
    std::uint8_t* out = frame + y * pitch;
    const i32 vy = TexelRowOf(y, view.zoom);
    if (drawn != nullptr && vy == drawnRow) {
      if constexpr (kStep == 1) {
        std::memcpy(out, drawn, kRotozoomWidth);
      } else {
        for (int x = 0; x < kRotozoomWidth; x += kStep) out[x] = drawn[x];
      }
      continue;
    }
    const u32 cosine = static_cast<u32>(s.cosine);
    const u32 sine = static_cast<u32>(s.sine);
    const u32 h = static_cast<u32>(s.halfWidth);
    const u32 row = static_cast<u32>(vy);
    const u32 u = (static_cast<u32>(view.panU) << 16) + cosine * row - sine * h;
    const u32 v = (static_cast<u32>(view.panV) << 16) - (cosine * h + sine * row);
    DrawRow<kStep, kCount>(out, texture, u << 10, v << 10, du, dv);
    drawn = out;
    drawnRow = vy;
  }
}

}  // namespace

void DrawRotozoomHighFrame(std::uint8_t* frame, std::ptrdiff_t pitch, const std::uint8_t* texture,
                           const SineTable& sine, const RotozoomView& view) {
  DrawFrame<1>(frame, pitch, texture, sine, view);
}

void DrawRotozoomLowFrame(std::uint8_t* frame, std::ptrdiff_t pitch, const std::uint8_t* texture,
                          const SineTable& sine, const RotozoomView& view) {
  DrawFrame<2>(frame, pitch, texture, sine, view);
}
