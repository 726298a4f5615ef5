#include "platform/dsound/resampling_kernel.h"

#include <cmath>
#include <numbers>

namespace {

// The window's shape: higher values trade a wider transition for deeper rejection.
constexpr double kKaiserBeta = 5.0;

double BesselI0(double x) {
  double sum = 1, term = 1;
  for (int k = 1; k < 40; ++k) {
    term *= (x / (2 * k)) * (x / (2 * k));
    sum += term;
  }
  return sum;
}

}  // namespace

const ResamplingKernel& ResamplingKernel::Get() {
  static const ResamplingKernel kernel;
  return kernel;
}

ResamplingKernel::ResamplingKernel() {
  constexpr double kHalfWidth = kTaps / 2.0;
  const double windowScale = 1 / BesselI0(kKaiserBeta);
  for (std::size_t phase = 0; phase < weights_.size(); ++phase) {
    const double fraction = static_cast<double>(phase) / (1u << kPhaseBits);
    double weights[kTaps];
    double sum = 0;
    for (int tap = 0; tap < kTaps; ++tap) {
      // Distance from the position to the frame this tap reads.
      const double x = fraction + kTapsBefore - tap;
      double w = 0;
      if (x == std::round(x)) {
        w = x == 0 ? 1 : 0;  // exactly: whole frames pass untouched
      } else if (std::abs(x) < kHalfWidth) {
        const double sinc = std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
        const double r = x / kHalfWidth;
        w = sinc * BesselI0(kKaiserBeta * std::sqrt(1 - r * r)) * windowScale;
      }
      weights[tap] = w;
      sum += w;
    }
    // Each row sums to one, so a steady level stays steady wherever the position falls.
    for (int tap = 0; tap < kTaps; ++tap) weights_[phase][tap] = static_cast<float>(weights[tap] / sum);
  }
}
