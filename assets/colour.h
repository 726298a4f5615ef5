// Colours while a picture is being painted: floating point, linear 0..1, and premultiplied
// alpha when layers are stacked. Only the writers and the quantiser turn them into bytes.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <vector>

struct Colour {
  double r = 0, g = 0, b = 0;
  Colour operator+(Colour o) const { return {r + o.r, g + o.g, b + o.b}; }
  Colour operator*(double s) const { return {r * s, g * s, b * s}; }
};

inline Colour MixColour(Colour a, Colour b, double t) { return a + (b + a * -1.0) * t; }

// A premultiplied colour with coverage.
struct Paint {
  Colour c;
  double a = 0;
};

inline Paint Solid(Colour c, double coverage) { return {c * coverage, coverage}; }
inline Paint Over(Paint top, Paint below) { return {top.c + below.c * (1 - top.a), top.a + below.a * (1 - top.a)}; }

// A colour gradient over 0..1, from stops at increasing positions.
class Gradient {
 public:
  struct Stop {
    double at;
    Colour colour;
  };
  Gradient(std::initializer_list<Stop> stops) : stops_(stops) {}
  Colour At(double t) const {
    t = std::clamp(t, 0.0, 1.0);
    for (std::size_t i = 1; i < stops_.size(); ++i) {
      if (t <= stops_[i].at) {
        const double span = stops_[i].at - stops_[i - 1].at;
        return MixColour(stops_[i - 1].colour, stops_[i].colour, span > 0 ? (t - stops_[i - 1].at) / span : 1);
      }
    }
    return stops_.back().colour;
  }

 private:
  std::vector<Stop> stops_;
};

// A colour given as the familiar 0..255 triple.
constexpr Colour Rgb255(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }
