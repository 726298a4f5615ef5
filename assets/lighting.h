// One light for every shaded picture: from the upper left, towards the viewer, so that the
// emblem, the maker's mark and the icons all agree where the light comes from.
#pragma once

#include <algorithm>
#include <cmath>

struct Vec3 {
  double x = 0, y = 0, z = 0;
  Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator*(double s) const { return {x * s, y * s, z * s}; }
  double Dot(Vec3 o) const { return x * o.x + y * o.y + z * o.z; }
  Vec3 Cross(Vec3 o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
  Vec3 Normalised() const {
    const double n = std::sqrt(Dot(*this));
    return {x / n, y / n, z / n};
  }
};

// Brightness 0..1 of a metal surface with the given normal (screen axes, y down, z to the viewer):
// a little ambient light, diffuse light and a tight highlight.
inline double MetalBrightness(Vec3 normal, double shininess = 24) {
  const Vec3 light = Vec3{-0.45, -0.62, 0.64}.Normalised();
  const Vec3 half = (light + Vec3{0, 0, 1}).Normalised();
  const double diffuse = std::max(0.0, normal.Dot(light));
  const double highlight = std::pow(std::max(0.0, normal.Dot(half)), shininess);
  return std::clamp(0.12 + 0.62 * diffuse + 0.55 * highlight, 0.0, 1.0);
}
