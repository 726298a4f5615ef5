// The filter a voice is read through between its frames: a windowed sinc of eight taps, tabulated
// for 512 positions between two frames. Played at twice its rate, a 22050 Hz sound keeps its
// level up to 8 kHz (-0.5 dB there), and the mirror images that plain interpolation leaves near
// the top of the hearing range (a 3 kHz whistle shows up again at 19 kHz, 30 to 40 dB down) stay
// more than 60 dB down for everything up to 5 kHz. At every whole frame it is the frame itself,
// so a voice played at the device's rate passes through untouched.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class ResamplingKernel {
 public:
  static constexpr int kTaps = 8;
  // Taps before the position's frame: output at frame f plus a fraction reads f-3 .. f+4.
  static constexpr int kTapsBefore = kTaps / 2 - 1;

  // The one table, made on first use; the mixer's constructor asks for it, so the audio
  // callback never builds it.
  static const ResamplingKernel& Get();

  // The eight weights for a position `fraction` (32-bit fixed point) past a frame; they sum to 1.
  const float* At(std::uint32_t fraction) const {
    // Rounded to the nearest row, in 64 bits so that a fraction just under one reaches the last.
    const std::uint64_t rounded = static_cast<std::uint64_t>(fraction) + (1u << (31 - kPhaseBits));
    return weights_[rounded >> (32 - kPhaseBits)].data();
  }

 private:
  static constexpr int kPhaseBits = 9;
  ResamplingKernel();

  // One row more than there are phases: a fraction that rounds up to the next frame.
  std::array<std::array<float, kTaps>, (1u << kPhaseBits) + 1> weights_;
};
