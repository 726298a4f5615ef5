#include "vorpsave/show_logic/rotozoom.h"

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

// High detail fetches two neighbouring pixels with one 16-bit load, which halves the loads that
// bound the row loop. From one pixel to the next the texel column moves on by du's whole texels or
// one more, and the row by dv's or one more; which of the two is told by the low bit of the second
// pixel's column and row. So the frame's second texels, one for each pair of low bits, are laid
// out beside each texel in four 4096-entry tables. They depend on the texture and on the steps'
// whole texels only, which for zooms up to 1:1 are 0 or -1, that is on the steps' signs; so they
// are kept from frame to frame (RotozoomPairs) and made again only when either changes.
constexpr int kTexels = kTextureSize * kTextureSize;
constexpr u32 kOddColumnMove = 1u << 12;  // the low bits pick the table
constexpr u32 kOddRowMove = 1u << 13;

// One texture row beside another; kept apart so that the compiler sees the three rows do not
// overlap and does it sixteen bytes at a time.
void PairRow(std::uint16_t* __restrict out, const std::uint8_t* __restrict first,
             const std::uint8_t* __restrict second) {
  for (int column = 0; column < kTextureSize; ++column)
    out[column] = static_cast<std::uint16_t>(first[column] | second[column] << 8);
}

void BuildPairTexture(RotozoomPairs::Paired& paired, const std::uint8_t* texture, const u32 wholeU, const u32 wholeV) {
  // Two copies of the texture in which each even and odd pair of columns shows its odd texel
  // twice, or its even one twice. Moved on by the whole step, or by one more, they give the
  // second texel whose column is odd, or even. Each row is held twice over, so that a row moved
  // on by any number of columns is read straight.
  std::uint8_t odd[kTextureSize][2 * kTextureSize];
  std::uint8_t even[kTextureSize][2 * kTextureSize];
  for (int row = 0; row < kTextureSize; ++row) {
    for (int column = 0; column < kTextureSize; column += 2) {
      std::uint16_t pair;  // a 16-bit word at a time, which the compiler does sixteen bytes at a time
      std::memcpy(&pair, texture + row * kTextureSize + column, sizeof pair);
      const std::uint16_t oddTwice = static_cast<std::uint16_t>((pair >> 8) * 0x0101u);
      const std::uint16_t evenTwice = static_cast<std::uint16_t>((pair & 0xFFu) * 0x0101u);
      std::memcpy(odd[row] + column, &oddTwice, sizeof oddTwice);
      std::memcpy(even[row] + column, &evenTwice, sizeof evenTwice);
    }
    std::memcpy(odd[row] + kTextureSize, odd[row], kTextureSize);
    std::memcpy(even[row] + kTextureSize, even[row], kTextureSize);
  }
  for (u32 table = 0; table < 4; ++table) {
    const bool oddColumn = table & 1u;
    const bool oddRow = table & 2u;
    const u32 moveU = (oddColumn ? wholeU : wholeU + 1) & 63u;
    for (u32 row = 0; row < kTextureSize; ++row) {
      const u32 second = (oddRow ? (row + wholeV) | 1u : (row + wholeV + 1) & ~1u) & 63u;
      PairRow(paired.pairs + table * kTexels + row * kTextureSize, texture + row * kTextureSize,
              (oddColumn ? odd : even)[second] + moveU);
    }
  }
}

// Entry k of a row is made from the coordinates u + k * du, v + k * dv, in vectors of Lanes and in
// two independent runs, into a small table that the row's lookups then read.
template <typename Lanes, typename Store>
[[gnu::always_inline]] inline void WorkOutEntries(u32* __restrict entries, int count, u32 u, u32 v, const u32 du,
                                                  const u32 dv, Store store) {
  constexpr int kLanes = sizeof(Lanes) / sizeof(u32);
  Lanes lane;
  for (int k = 0; k < kLanes; ++k) lane[k] = static_cast<u32>(k);
  Lanes lu = u + lane * du;
  Lanes lv = v + lane * dv;
  Lanes mu = lu + kLanes * du;
  Lanes mv = lv + kLanes * dv;
  const u32 duRun = 2 * kLanes * du;
  const u32 dvRun = 2 * kLanes * dv;
  for (int i = 0; i < count; i += 2 * kLanes) {
    store(lu, lv, entries + i);
    store(mu, mv, entries + i + kLanes);
    lu += duRun;
    lv += dvRun;
    mu += duRun;
    mv += dvRun;
  }
}

// The pair entries of a row, one for every two pixels, are looked up eight pairs at a time into
// one 16-byte store.
template <typename Lanes>
[[gnu::always_inline]] inline void DrawHighRowIn(std::uint8_t* __restrict out,
                                                 const RotozoomPairs::Paired& __restrict paired,
                                                 u32 u, u32 v, const u32 du, const u32 dv) {
  constexpr int kPairs = kRotozoomWidth / 2;
  alignas(sizeof(Lanes)) u32 entries[kPairs];
  WorkOutEntries<Lanes>(entries, kPairs, u, v, 2 * du, 2 * dv, [du, dv](const Lanes& first_u, const Lanes& first_v, u32* to) {
    // Bit 26 of the second pixel's coordinates is the low bit of its texel's column and row.
    const Lanes lowBits = ((first_u + du) >> 14 & kOddColumnMove) | ((first_v + dv) >> 13 & kOddRowMove);
    const Lanes entry = (first_u >> 26) | ((first_v >> 20) & 0xFC0u) | lowBits;
    std::memcpy(to, &entry, sizeof entry);
  });
  const std::uint16_t* pairs = paired.pairs;
  for (int i = 0; i < kPairs; i += 8) {
    typedef std::uint16_t Words __attribute__((vector_size(16)));
    const Words words = {pairs[entries[i]],     pairs[entries[i + 1]], pairs[entries[i + 2]], pairs[entries[i + 3]],
                         pairs[entries[i + 4]], pairs[entries[i + 5]], pairs[entries[i + 6]], pairs[entries[i + 7]]};
    std::memcpy(out + 2 * i, &words, sizeof words);
  }
}

typedef u32 FourLanes __attribute__((vector_size(16)));
typedef u32 EightLanes __attribute__((vector_size(32)));

void DrawHighRow(std::uint8_t* out, const RotozoomPairs::Paired& paired, u32 u, u32 v, u32 du, u32 dv) {
  DrawHighRowIn<FourLanes>(out, paired, u, v, du, dv);
}

// Where the processor has 256-bit vectors the entries take half the instructions.
[[gnu::target("avx2")]] void DrawHighRowWide(std::uint8_t* out, const RotozoomPairs::Paired& paired, u32 u, u32 v,
                                             u32 du, u32 dv) {
  DrawHighRowIn<EightLanes>(out, paired, u, v, du, dv);
}

typedef std::uint16_t EightWords __attribute__((vector_size(16)));

// Low detail keeps the odd columns as they are: each 16-byte store takes them from what the row
// held and puts eight texels between them.
[[gnu::always_inline]] inline void StoreEvenBytes(std::uint8_t* out, const EightWords& texels) {
  EightWords held;
  std::memcpy(&held, out, sizeof held);
  const EightWords merged = (held & 0xFF00u) | texels;
  std::memcpy(out, &merged, sizeof merged);
}

// The texel indices of a row, one for every two pixels, are looked up eight at a time, as in high
// detail.
template <typename Lanes>
[[gnu::always_inline]] inline void DrawLowRowIn(std::uint8_t* __restrict out, const std::uint8_t* __restrict texture,
                                                u32 u, u32 v, const u32 du, const u32 dv) {
  constexpr int kTexelsDrawn = kRotozoomWidth / 2;
  alignas(sizeof(Lanes)) u32 entries[kTexelsDrawn];
  WorkOutEntries<Lanes>(entries, kTexelsDrawn, u, v, du, dv, [](const Lanes& at_u, const Lanes& at_v, u32* to) {
    const Lanes entry = (at_u >> 26) | ((at_v >> 20) & 0xFC0u);
    std::memcpy(to, &entry, sizeof entry);
  });
  for (int i = 0; i < kTexelsDrawn; i += 8) {
    const EightWords texels = {texture[entries[i]],     texture[entries[i + 1]], texture[entries[i + 2]],
                               texture[entries[i + 3]], texture[entries[i + 4]], texture[entries[i + 5]],
                               texture[entries[i + 6]], texture[entries[i + 7]]};
    StoreEvenBytes(out + 2 * i, texels);
  }
}

void DrawLowRow(std::uint8_t* out, const std::uint8_t* texture, u32 u, u32 v, u32 du, u32 dv) {
  DrawLowRowIn<FourLanes>(out, texture, u, v, du, dv);
}

[[gnu::target("avx2")]] void DrawLowRowWide(std::uint8_t* out, const std::uint8_t* texture, u32 u, u32 v, u32 du,
                                            u32 dv) {
  DrawLowRowIn<EightLanes>(out, texture, u, v, du, dv);
}

// A low-detail row that repeats the one drawn above it: its even columns, the odd ones kept.
void CopyEvenBytes(std::uint8_t* out, const std::uint8_t* drawn) {
  for (int x = 0; x < kRotozoomWidth; x += 16) {
    EightWords texels;
    std::memcpy(&texels, drawn + x, sizeof texels);
    StoreEvenBytes(out + x, texels & 0x00FFu);
  }
}

// drawRow(out, u, v) draws one row from its first pixel's u and v, both shifted left by 10.
template <int kStep, typename DrawRowAt>
void DrawFrame(std::uint8_t* frame, std::ptrdiff_t pitch, const Steps& s, const RotozoomView& view,
               DrawRowAt drawRow) {
  const std::uint8_t* drawn = nullptr;
  i32 drawnRow = 0;
  for (int y = 0; y < kRotozoomHeight; y += kStep) {
    std::uint8_t* out = frame + y * pitch;
    const i32 vy = TexelRowOf(y, view.zoom);
    if (drawn != nullptr && vy == drawnRow) {
      if constexpr (kStep == 1) {
        std::memcpy(out, drawn, kRotozoomWidth);
      } else {
        CopyEvenBytes(out, drawn);
      }
      continue;
    }
    const u32 cosine = static_cast<u32>(s.cosine);
    const u32 sine = static_cast<u32>(s.sine);
    const u32 h = static_cast<u32>(s.halfWidth);
    const u32 row = static_cast<u32>(vy);
    const u32 u = (static_cast<u32>(view.panU) << 16) + cosine * row - sine * h;
    const u32 v = (static_cast<u32>(view.panV) << 16) - (cosine * h + sine * row);
    drawRow(out, u << 10, v << 10);
    drawn = out;
    drawnRow = vy;
  }
}

}  // namespace

RotozoomPairs::RotozoomPairs() = default;
RotozoomPairs::~RotozoomPairs() = default;

const RotozoomPairs::Paired& RotozoomPairs::For(const std::uint8_t* texture, std::uint32_t wholeU,
                                                std::uint32_t wholeV) {
  if (paired_ != nullptr && wholeU == wholeU_ && wholeV == wholeV_ &&
      std::memcmp(texture, texture_, sizeof texture_) == 0) {
    return *paired_;
  }
  if (paired_ == nullptr) paired_ = std::make_unique<Paired>();
  BuildPairTexture(*paired_, texture, wholeU, wholeV);
  std::memcpy(texture_, texture, sizeof texture_);
  wholeU_ = wholeU;
  wholeV_ = wholeV;
  return *paired_;
}

void DrawRotozoomHighFrame(std::uint8_t* frame, std::ptrdiff_t pitch, const std::uint8_t* texture,
                           const SineTable& sine, const RotozoomView& view, RotozoomPairs& pairs) {
  const Steps s = StepsFor(sine, view, kRotozoomWidth);
  const u32 du = s.du << 10;
  const u32 dv = s.dv << 10;
  const RotozoomPairs::Paired& paired = pairs.For(texture, du >> 26, dv >> 26);
  static const auto drawRow = __builtin_cpu_supports("avx2") ? DrawHighRowWide : DrawHighRow;
  DrawFrame<1>(frame, pitch, s, view, [&](std::uint8_t* out, u32 u, u32 v) { drawRow(out, paired, u, v, du, dv); });
}

void DrawRotozoomLowFrame(std::uint8_t* frame, std::ptrdiff_t pitch, const std::uint8_t* texture,
                          const SineTable& sine, const RotozoomView& view) {
  const Steps s = StepsFor(sine, view, kRotozoomWidth / 2);
  const u32 du = s.du << 10;
  const u32 dv = s.dv << 10;
  static const auto drawRow = __builtin_cpu_supports("avx2") ? DrawLowRowWide : DrawLowRow;
  DrawFrame<2>(frame, pitch, s, view, [&](std::uint8_t* out, u32 u, u32 v) { drawRow(out, texture, u, v, du, dv); });
}
