// One whole frame of the show as the saver draws it: the pilot, the palette and sound steps, the
// background, every sprite effect, the flip, and the conversion of the presented frame to 32-bit
// pixels that the screen backend does on every flip.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/ddraw/argb_converter.h"
#include "tools/render/headless_show.h"

namespace {

// Every burst and the maker's logo run without pause, so that each frame draws all of them.
void KeepEveryEffectRunning(CVorpGame& show) {
  ShowModule& m = show.Module();
  for (ExplosionSlot& s : m.explosions) s.countdown = 0;
  for (FireworkSlot& s : m.fireworks) s.countdown = 0;
  m.logo.countdown = 0;
}

void BM_ShowFrame(benchmark::State& state) {
  HeadlessOptions options;
  options.highDetail = state.range(0) != 0;
  options.sound = true;
  HeadlessShow run(options);
  if (!run.Start()) {
    state.SkipWithError("the show could not start");
    return;
  }
  std::vector<std::uint32_t> screen(640 * 480);
  ArgbConverter converter;
  run.Display().SetFrameHook([&](const MemoryFrame& frame) {
    converter.SetEntries(frame.entries);
    converter.Convert(frame.pixels, frame.pitch, frame.width, frame.height, screen.data(), 640 * 4);
  });
  for (int i = 0; i < 600; ++i) run.RenderFrame();  // the pilot is flying and the fades are done
  for (auto _ : state) {
    KeepEveryEffectRunning(run.Show());
    run.RenderFrame();
    benchmark::DoNotOptimize(screen.data());
  }
  state.SetLabel(options.highDetail ? "high detail" : "low detail");
}
BENCHMARK(BM_ShowFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
