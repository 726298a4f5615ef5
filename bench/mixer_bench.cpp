// The mixer's cost for one second of 44.1 kHz stereo output, fed in the 1024-frame pieces the SDL
// output asks for, with every voice looping at a frequency and pan of its own. The argument is
// the number of voices; half play 8-bit mono at about 22050 Hz like the show's effects, half 8-bit
// stereo like its music loops. Time per iteration is time per second of sound.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/dsound/mixer.h"

namespace {

constexpr DWORD kRate = 44100;
constexpr std::size_t kCallbackFrames = 1024;

std::shared_ptr<SampleData> Noise(WORD channels, DWORD frames, std::uint32_t seed) {
  auto data = std::make_shared<SampleData>(channels, 8, frames * channels);
  for (std::uint8_t& byte : data->bytes) {
    seed = seed * 1103515245u + 12345u;
    byte = static_cast<std::uint8_t>(seed >> 16);
  }
  return data;
}

void BM_MixOneSecond(benchmark::State& state) {
  const auto voiceCount = static_cast<int>(state.range(0));
  Mixer mixer(kRate);
  const std::shared_ptr<SampleData> effect = Noise(1, 22050, 1);
  const std::shared_ptr<SampleData> loop = Noise(2, 44100, 2);
  std::vector<std::unique_ptr<Voice>> voices;
  for (int v = 0; v < voiceCount; ++v) {
    voices.push_back(std::make_unique<Voice>(v % 2 == 0 ? effect : loop, kRate));
    Voice& voice = *voices.back();
    // Pitches from -40 % to +35 %, pans across the field, levels from full down to -15 dB.
    voice.SetFrequency(static_cast<DWORD>(13230 + v * 1470));
    voice.SetLevel(-100 * (v % 16), -8000 + v * 1000);
    mixer.Start(voice, true);
  }
  std::vector<std::int16_t> out(kCallbackFrames * 2);
  for (auto _ : state) {
    for (DWORD done = 0; done < kRate; done += kCallbackFrames) {
      mixer.Mix(out.data(), std::min<std::size_t>(kCallbackFrames, kRate - done));
      benchmark::DoNotOptimize(out.data());
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kRate);
  for (auto& voice : voices) mixer.Stop(*voice);
}

}  // namespace

BENCHMARK(BM_MixOneSecond)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
