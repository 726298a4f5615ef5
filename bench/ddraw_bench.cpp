// The display's per-frame work: sprites placed with the colour-keyed fast blit, and the
// conversion of the 8-bit frame to 32-bit pixels that every present does. Plain copies of the
// same sizes run beside them as the floor to compare with.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#ifdef __SSE2__
#include <immintrin.h>
#endif

#include "platform/ddraw/ddraw.h"
#include "platform/ddraw/memory/memory_ddraw.h"
#include "platform/ddraw/argb_converter.h"
#include "platform/ddraw/nearest_scaler.h"

namespace {

constexpr DWORD kSprite = 268;

struct Scene {
  MemoryDirectDraw* memory = nullptr;
  LPDIRECTDRAW dd = nullptr;
  LPDIRECTDRAWSURFACE back = nullptr;
  LPDIRECTDRAWSURFACE sprite = nullptr;

  Scene() {
    memory = &InstallMemoryDirectDraw();
    DirectDrawCreate(nullptr, &dd, nullptr);
    dd->SetCooperativeLevel(nullptr, DDSCL_NORMAL);
    back = Make(640, 480);
    sprite = Make(kSprite, kSprite);
    // A disc on a transparent ground, as the emblem is: about a fifth of the pixels are keyed.
    DDSURFACEDESC desc{};
    desc.dwSize = DDSURFACEDESC_SIZE;
    sprite->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr);
    auto* pixels = static_cast<BYTE*>(desc.lpSurface);
    const int c = kSprite / 2;
    for (int y = 0; y < static_cast<int>(kSprite); ++y) {
      for (int x = 0; x < static_cast<int>(kSprite); ++x) {
        const bool inside = (x - c) * (x - c) + (y - c) * (y - c) < c * c;
        pixels[y * desc.lPitch + x] = inside ? static_cast<BYTE>(74 + (x ^ y) % 180) : 0;
      }
    }
    sprite->Unlock(nullptr);
    DDCOLORKEY key{0, 0};
    sprite->SetColorKey(DDCKEY_SRCBLT, &key);
  }
  ~Scene() { dd->Release(); }

  LPDIRECTDRAWSURFACE Make(DWORD width, DWORD height) {
    DDSURFACEDESC desc{};
    desc.dwSize = DDSURFACEDESC_SIZE;
    desc.dwFlags = DDSD_WIDTH | DDSD_HEIGHT;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    desc.dwWidth = width;
    desc.dwHeight = height;
    LPDIRECTDRAWSURFACE surface = nullptr;
    dd->CreateSurface(&desc, &surface, nullptr);
    return surface;
  }
};

void BltFast268(benchmark::State& state, DWORD flags) {
  Scene scene;
  // The memory display logs every call; emptied now and then, out of the timing, so the figure
  // is the blit's and not the log's growth. Pausing every time would cost more than the blit.
  std::int64_t sinceCleared = 0;
  for (auto _ : state) {
    scene.back->BltFast(186, 106, scene.sprite, nullptr, flags);
    benchmark::ClobberMemory();
    if (++sinceCleared == 1024) {
      state.PauseTiming();
      scene.memory->ClearLog();
      sinceCleared = 0;
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations() * kSprite * kSprite);
}
BENCHMARK_CAPTURE(BltFast268, ColourKeyed, DDBLTFAST_SRCCOLORKEY);
BENCHMARK_CAPTURE(BltFast268, PlainCopy, DDBLTFAST_NOCOLORKEY);

// What one present does, in each form of the conversion: every index through the tables, made
// again from the 256 entries when they change (as in a fade: Arg 1) or kept (Arg 0).
void ConvertFrame640x480(benchmark::State& state, ArgbConverter::Kind kind) {
  if (!ArgbConverter::Supported(kind)) {
    state.SkipWithError("this processor lacks it");
    return;
  }
  std::vector<BYTE> frame(640 * 480);
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<BYTE>(i * 7 + i / 640);
  PALETTEENTRY entries[256];
  for (int i = 0; i < 256; ++i) entries[i] = {static_cast<BYTE>(i), static_cast<BYTE>(i / 2), 9, 0};
  std::vector<std::uint32_t> pixels(640 * 480);
  ArgbConverter converter(kind);
  const bool fading = state.range(0) != 0;
  for (auto _ : state) {
    if (fading) ++entries[0].peBlue;
    converter.SetEntries(entries);
    converter.Convert(frame.data(), 640, 640, 480, pixels.data(), 640 * sizeof(std::uint32_t));
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 640 * 480);
  state.SetLabel(fading ? "palette changes every frame" : "still palette");
}
BENCHMARK_CAPTURE(ConvertFrame640x480, Plain, ArgbConverter::Kind::kPlain)->Arg(0)->Arg(1);
BENCHMARK_CAPTURE(ConvertFrame640x480, Pairs, ArgbConverter::Kind::kPairs)->Arg(0)->Arg(1);
BENCHMARK_CAPTURE(ConvertFrame640x480, BytePlanes, ArgbConverter::Kind::kBytePlanes)->Arg(0)->Arg(1);

// Memory on a page of its own, as shared memory is attached.
struct PageAligned {
  explicit PageAligned(std::size_t bytes)
      : data(static_cast<BYTE*>(std::aligned_alloc(4096, (bytes + 4095) / 4096 * 4096))) {}
  ~PageAligned() { std::free(data); }
  PageAligned(const PageAligned&) = delete;
  PageAligned& operator=(const PageAligned&) = delete;
  BYTE* data;
};

// Processor time per call of `work`, as the benchmark's own figures are, after a few calls to
// warm up.
template <typename Work>
double SecondsEach(const Work& work) {
  constexpr int kCalls = 30;
  for (int i = 0; i < 3; ++i) work();
  const std::clock_t start = std::clock();
  for (int i = 0; i < kCalls; ++i) work();
  return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / kCalls;
}

// The present on X: conversion and nearest scaling, in one pass, into an image of exactly the
// picture's place in a window of this size, which starts `offset` bytes past a page (0 as a
// shared image is placed; 16 as a vector's buffer is, so that no row starts on a cache line).
// Its floors are timed in the same run, just before: a fill of the same bytes by memset (which
// streams past the caches only when the image is large beside them) and one by streaming stores
// alone. The counters give their times and the frame's time as a multiple of each.
void ConvertScaledFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  const auto offset = static_cast<std::size_t>(state.range(2));
  std::vector<BYTE> frame(640 * 480);
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<BYTE>(i * 7 + i / 640);
  PALETTEENTRY entries[256];
  for (int i = 0; i < 256; ++i) entries[i] = {static_cast<BYTE>(i), static_cast<BYTE>(i / 2), 9, 0};
  ArgbConverter converter;
  converter.SetEntries(entries);
  NearestScaler scaler(640, 480, width, height);
  const PicturePlace place = scaler.Place();
  const std::size_t bytes = static_cast<std::size_t>(place.width) * place.height * 4;
  PageAligned memory(bytes + offset);
  BYTE* image = memory.data + offset;
  const double filled = SecondsEach([&] {
    std::memset(image, 0x5A, bytes);
    benchmark::DoNotOptimize(image);
    benchmark::ClobberMemory();
  });
  state.counters["fill_us"] = filled * 1e6;
#ifdef __SSE2__
  // Whole cache lines of the image, as the rows' streaming stores write them.
  const double streamed = SecondsEach([&] {
    const __m128i value = _mm_set1_epi8(0x5A);
    BYTE* const end = image + bytes;
    for (BYTE* line = memory.data + (offset + 63) / 64 * 64; line + 64 <= end; line += 64)
      for (int part = 0; part < 64; part += 16) _mm_stream_si128(reinterpret_cast<__m128i*>(line + part), value);
    _mm_sfence();
    benchmark::ClobberMemory();
  });
  state.counters["stream_us"] = streamed * 1e6;
#endif
  const std::clock_t start = std::clock();
  for (auto _ : state) {
    scaler.DrawPlace(converter, frame.data(), 640, reinterpret_cast<std::uint32_t*>(image),
                     static_cast<std::size_t>(place.width) * 4);
    benchmark::DoNotOptimize(image);
    benchmark::ClobberMemory();
  }
  const double drawn = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / static_cast<double>(state.iterations());
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
  state.counters["x_fill"] = drawn / filled;
#ifdef __SSE2__
  state.counters["x_stream"] = drawn / streamed;
#endif
}
BENCHMARK(ConvertScaledFrame)
    ->ArgNames({"width", "height", "offset"})
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 16})
    ->Args({3840, 2160, 0})
    ->Args({3840, 2160, 16})
    ->Unit(benchmark::kMicrosecond);

// The floor: moving the 32-bit frame once, with no conversion at all.
void CopyFrame640x480Argb(benchmark::State& state) {
  std::vector<std::uint32_t> from(640 * 480, 0xFF102030u);
  std::vector<std::uint32_t> to(640 * 480);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), to.size() * sizeof(std::uint32_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(CopyFrame640x480Argb);

}  // namespace

BENCHMARK_MAIN();
