// The background renderers beside a general-purpose peer: pixman compositing the same tiled
// texture with an affine rotate-and-zoom transform and nearest sampling into an 8-bit image.
// Each benchmark takes the zoom as its argument (24000 is the show's starting zoom, 65536 the
// largest the pilot allows, where no two rows share a texel row) and reports pixels per second.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "vorpsave/show_logic/rotozoom.h"

namespace {

constexpr int kPixels = kRotozoomWidth * kRotozoomHeight;

std::vector<std::uint8_t> MakeTexture() {
  std::vector<std::uint8_t> texture(kTextureSize * kTextureSize);
  for (int i = 0; i < kTextureSize * kTextureSize; ++i) texture[i] = static_cast<std::uint8_t>(10 + (i * 7 + i / 64) % 64);
  return texture;
}

const SineTable& Sine() {
  static const SineTable table = [] {
    SineTable t;
    BuildSineTable(t);
    return t;
  }();
  return table;
}

template <typename Draw>
void RunRenderer(benchmark::State& state, Draw draw) {
  const std::vector<std::uint8_t> texture = MakeTexture();
  std::vector<std::uint8_t> frame(kPixels);
  RotozoomView view;
  view.zoom = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) {
    view.angle += 10;
    draw(frame.data(), texture.data(), view);
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kPixels);
}

void BM_RotozoomHigh(benchmark::State& state) {
  RotozoomPairs pairs;
  RunRenderer(state, [&](std::uint8_t* frame, const std::uint8_t* texture, const RotozoomView& view) {
    DrawRotozoomHighFrame(frame, kRotozoomWidth, texture, Sine(), view, pairs);
  });
}
void BM_RotozoomLow(benchmark::State& state) {
  RunRenderer(state, [](std::uint8_t* frame, const std::uint8_t* texture, const RotozoomView& view) {
    DrawRotozoomLowFrame(frame, kRotozoomWidth, texture, Sine(), view);
  });
}

void BM_PixmanRotozoom(benchmark::State& state) {
  std::vector<std::uint8_t> texture = MakeTexture();
  std::vector<std::uint8_t> frame(kPixels);
  pixman_image_t* source = pixman_image_create_bits(PIXMAN_a8, kTextureSize, kTextureSize,
                                                    reinterpret_cast<std::uint32_t*>(texture.data()), kTextureSize);
  pixman_image_t* target = pixman_image_create_bits(PIXMAN_a8, kRotozoomWidth, kRotozoomHeight,
                                                    reinterpret_cast<std::uint32_t*>(frame.data()), kRotozoomWidth);
  pixman_image_set_repeat(source, PIXMAN_REPEAT_NORMAL);
  pixman_image_set_filter(source, PIXMAN_FILTER_NEAREST, nullptr, 0);
  const double zoom = static_cast<double>(state.range(0)) / 65536.0;
  int angle = 0;
  for (auto _ : state) {
    angle += 10;
    // The same mapping as the show's: screen (x, y) to texel column u and texel row v.
    const double a = 2.0 * M_PI * (angle & 2047) / 2048.0;
    const double s = std::sin(a) * zoom;
    const double c = std::cos(a) * zoom;
    pixman_transform_t transform = {{
        {pixman_double_to_fixed(s), pixman_double_to_fixed(c), pixman_double_to_fixed(-320 * s - 240 * c)},
        {pixman_double_to_fixed(c), pixman_double_to_fixed(-s), pixman_double_to_fixed(-320 * c + 240 * s)},
        {0, 0, pixman_fixed_1},
    }};
    pixman_image_set_transform(source, &transform);
    pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, target, 0, 0, 0, 0, 0, 0, kRotozoomWidth,
                             kRotozoomHeight);
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
  }
  pixman_image_unref(target);
  pixman_image_unref(source);
  state.SetItemsProcessed(state.iterations() * kPixels);
}

}  // namespace

BENCHMARK(BM_RotozoomHigh)->Arg(24000)->Arg(65536);
BENCHMARK(BM_RotozoomLow)->Arg(24000)->Arg(65536);
BENCHMARK(BM_PixmanRotozoom)->Arg(24000)->Arg(65536);

BENCHMARK_MAIN();
