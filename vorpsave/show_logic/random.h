// The show's random numbers: a 32-bit linear congruential generator, seeded once per start.
#pragma once

#include <cstdint>

class ShowRandom {
 public:
  void Seed(std::uint32_t seed) { state_ = seed; }
  // The next raw value, 0 to 32767.
  int Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFF);
  }
  // A fresh value modulo n (n > 0).
  int operator()(int n) { return Next() % n; }

 private:
  std::uint32_t state_ = 0;
};
