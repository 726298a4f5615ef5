// Signed distances to the simple shapes the pictures are built from (negative inside), and the
// small vector type they use. Anti-aliasing turns a distance into coverage over about one pixel.
#pragma once

#include <algorithm>
#include <cmath>
#include <span>

struct Vec2 {
  double x = 0, y = 0;
  Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(double s) const { return {x * s, y * s}; }
  double Dot(Vec2 o) const { return x * o.x + y * o.y; }
  double Length() const { return std::sqrt(x * x + y * y); }
};

inline constexpr double kPi = 3.14159265358979323846;

inline Vec2 Rotate(Vec2 p, double radians) {
  const double c = std::cos(radians), s = std::sin(radians);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

inline double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
inline double Mix(double a, double b, double t) { return a + (b - a) * t; }
inline double SmoothStep(double e0, double e1, double v) {
  const double t = Clamp01((v - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// Coverage of a pixel by a shape at signed distance d (in pixels) from its edge.
inline double Coverage(double d) { return Clamp01(0.5 - d); }

double CircleDistance(Vec2 p, Vec2 centre, double radius);
double SegmentDistance(Vec2 p, Vec2 a, Vec2 b);  // unsigned distance to the segment
double RoundBoxDistance(Vec2 p, Vec2 centre, Vec2 halfSize, double radius);
// A closed polygon, corners in order (either winding).
double PolygonDistance(Vec2 p, std::span<const Vec2> corners);
