#include "assets/synth.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "assets/shapes.h"

namespace {

// The correction that takes the step out of a naive waveform at its jumps.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

class Comb {
 public:
  Comb(std::size_t length, double feedback, double damping) : buffer_(length, 0.0), feedback_(feedback), damping_(damping) {}
  double operator()(double x) {
    const double out = buffer_[pos_];
    low_ = out * (1 - damping_) + low_ * damping_;
    buffer_[pos_] = x + low_ * feedback_;
    pos_ = (pos_ + 1) % buffer_.size();
    return out;
  }

 private:
  std::vector<double> buffer_;
  double feedback_, damping_, low_ = 0;
  std::size_t pos_ = 0;
};

class Allpass {
 public:
  explicit Allpass(std::size_t length) : buffer_(length, 0.0) {}
  double operator()(double x) {
    const double delayed = buffer_[pos_];
    const double out = delayed - 0.5 * x;
    buffer_[pos_] = x + 0.5 * delayed;
    pos_ = (pos_ + 1) % buffer_.size();
    return out;
  }

 private:
  std::vector<double> buffer_;
  std::size_t pos_ = 0;
};

}  // namespace

double NoteHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12); }

double Saw(double phase, double step) { return 2 * phase - 1 - PolyBlep(phase, step); }

double Square(double phase, double step) {
  double v = phase < 0.5 ? 1 : -1;
  v += PolyBlep(phase, step);
  double shifted = phase + 0.5;
  shifted -= static_cast<long>(shifted);
  return v - PolyBlep(shifted, step);
}

void Biquad::Tune(double hz, double q) {
  const double w = 2 * kPi * std::clamp(hz, 10.0, kRate * 0.45) / kRate;
  const double alpha = std::sin(w) / (2 * q), c = std::cos(w);
  double b0 = 0, b1 = 0, b2 = 0;
  switch (kind_) {
    case kLowPass:
      b0 = b2 = (1 - c) / 2;
      b1 = 1 - c;
      break;
    case kHighPass:
      b0 = b2 = (1 + c) / 2;
      b1 = -(1 + c);
      break;
    case kBandPass:
      b0 = alpha;
      b1 = 0;
      b2 = -alpha;
      break;
  }
  const double a0 = 1 + alpha;
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = -2 * c / a0;
  a2_ = (1 - alpha) / a0;
}

double Biquad::operator()(double x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

double Pluck(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-6.9 * (t - attack) / decay);
}

void Mix(Signal& dst, const Signal& src, std::size_t at, double gain, bool wrap) {
  for (std::size_t i = 0; i < src.size(); ++i) {
    std::size_t j = at + i;
    if (j >= dst.size()) {
      if (!wrap) break;
      j %= dst.size();
    }
    dst[j] += src[i] * gain;
  }
}

Signal Reverb(const Signal& dry, double seconds, double wet, bool loop, std::uint32_t seed) {
  // Comb lengths a little apart so that their echoes do not line up; the seed nudges them so
  // that the two channels of a loop differ.
  constexpr std::array<double, 6> kCombs{0.0297, 0.0371, 0.0411, 0.0437, 0.0253, 0.0337};
  const double feedback = std::pow(10.0, -3 * 0.035 / seconds);
  std::vector<Comb> combs;
  for (std::size_t i = 0; i < kCombs.size(); ++i) {
    combs.emplace_back(Samples(kCombs[i]) + (seed * 7 + i * 13) % 23, feedback, 0.3);
  }
  Allpass a1(Samples(0.005) + seed % 5), a2(Samples(0.0017) + seed % 3);
  Signal out(dry.size());
  for (int pass = loop ? 0 : 1; pass < 2; ++pass) {
    for (std::size_t i = 0; i < dry.size(); ++i) {
      double sum = 0;
      for (Comb& c : combs) sum += c(dry[i] * 0.12);
      const double tail = a2(a1(sum));
      if (pass == 1) out[i] = dry[i] * (1 - wet * 0.5) + tail * wet;
    }
  }
  return out;
}

double Peak(const Signal& s) {
  double p = 0;
  for (double v : s) p = std::max(p, std::abs(v));
  return p;
}

void Scale(Signal& s, double gain) {
  for (double& v : s) v *= gain;
}

std::vector<std::uint8_t> ToPcm8(const Signal& left, const Signal* right, std::uint64_t seed) {
  Random dither(seed);
  const int channels = right ? 2 : 1;
  // The last two quantisation errors of each channel, fed back through (1 - 0.8 z^-1)^2: the
  // noise falls by some 20 dB below 1 kHz and rises towards the top of the band, where the
  // hats and the air of the sounds cover it.
  double errors[2][2] = {};
  std::vector<std::uint8_t> out;
  out.reserve(left.size() * channels);
  for (std::size_t i = 0; i < left.size(); ++i) {
    for (int c = 0; c < channels; ++c) {
      double* e = errors[c];
      const double x = (c == 0 ? left[i] : (*right)[i]) * 127;
      // Silence stays silence, so a sound starts and ends without a step or a hiss.
      if (x == 0) {
        out.push_back(128);
        e[0] = e[1] = 0;
        continue;
      }
      const double wanted = x - 1.6 * e[0] + 0.64 * e[1];
      const double triangular = 0.5 * (dither.Signed() + dither.Signed());
      const long q = std::clamp(std::lround(wanted + triangular), -127L, 127L);
      e[1] = e[0];
      e[0] = std::clamp(static_cast<double>(q) - wanted, -2.0, 2.0);
      out.push_back(static_cast<std::uint8_t>(q + 128));
    }
  }
  return out;
}
