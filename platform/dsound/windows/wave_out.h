// The system's default sound output on Windows (waveOut), fed from a thread of its own. This header
// names no system type, so the DirectSound glue, which includes the stand-ins, can use it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

class WaveOut {
 public:
  // Fills `frames` frames of interleaved 16-bit stereo (left first) at `out`. Called on the
  // output's thread, one buffer after another in the order they are played.
  using Fill = std::function<void(std::int16_t* out, std::size_t frames)>;

  // How much is queued: kBuffers buffers of kBufferFrames frames each, about 23 ms apiece at
  // 44.1 kHz, so that a frame of the show that runs late does not starve the device.
  static constexpr int kBuffers = 4;
  static constexpr std::size_t kBufferFrames = 1024;

  // Opens the default output at `rate` frames a second and starts filling it through `fill` at
  // once; null when there is no output (or it takes no 16-bit stereo at that rate).
  static std::unique_ptr<WaveOut> Open(int rate, Fill fill);

  // Stops at once: what is queued is dropped, and `fill` is never called again once it returns.
  virtual ~WaveOut() = default;

 protected:
  WaveOut() = default;
};
