// Clearing the show's 640 x 480 back buffer, as low detail does every frame: by the display's
// raster operation, and by writing memory where the display has none, contiguous and pitched.
#include <benchmark/benchmark.h>

#include "ddrawmgr/ddrawmgr.h"
#include "platform/ddraw/memory/memory_ddraw.h"

namespace {

int g_window;

void ClearBackBuffer(benchmark::State& state, bool rasterOperations, DWORD pitchExtra) {
  MemoryDirectDrawOptions options;
  options.rasterOperations = rasterOperations;
  options.pitchExtra = pitchExtra;
  MemoryDirectDraw& display = InstallMemoryDirectDraw(options);
  DirectDrawMgr manager;
  if (!manager.Init(reinterpret_cast<HWND>(&g_window), 640, 480, 8, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN)) {
    state.SkipWithError("no display");
    return;
  }
  CDirPrimary* primary = manager.CreatePrimary(DDSCAPS_FLIP | DDSCAPS_COMPLEX, DDSD_BACKBUFFERCOUNT, 1);
  CDirSurface* back = primary ? manager.GetAttachedSurface(primary, DDSCAPS_BACKBUFFER) : nullptr;
  if (back == nullptr) {
    state.SkipWithError("no back buffer");
    return;
  }
  BOOL white = FALSE;
  for (auto _ : state) {
    benchmark::DoNotOptimize(back->Clear(white));
    white = !white;
    // The call log grows with every call; keep it from measuring memory growth.
    display.ClearLog();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 640 * 480);
}

void BM_ClearByRasterOperation(benchmark::State& state) { ClearBackBuffer(state, true, 0); }
void BM_ClearByFill(benchmark::State& state) { ClearBackBuffer(state, false, 0); }
void BM_ClearByFillPitched(benchmark::State& state) { ClearBackBuffer(state, false, 64); }

BENCHMARK(BM_ClearByRasterOperation);
BENCHMARK(BM_ClearByFill);
BENCHMARK(BM_ClearByFillPitched);

}  // namespace

BENCHMARK_MAIN();
