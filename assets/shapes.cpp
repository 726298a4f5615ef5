/*
 * Measures from a point to a circle, segment, rounded box or polygon with plain vector arithmetic;
 * nothing is kept between calls.
 */
#include "assets/shapes.h"

double CircleDistance(Vec2 p, Vec2 centre, double radius) { return (p - centre).Length() - radius; }

double SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 pa = p - a, ba = b - a;
  // Clamped, so that beyond either end the distance is to that end point.
  const double h = Clamp01(pa.Dot(ba) / ba.Dot(ba));
  return (pa - ba * h).Length();
}

double RoundBoxDistance(Vec2 p, Vec2 centre, Vec2 halfSize, double radius) {
  // At the centre of a box with half size 10 by 5 and radius 2, q is (-8, -3) and the result is -3
  // - 2 = -5.
  const Vec2 q{std::abs(p.x - centre.x) - halfSize.x + radius, std::abs(p.y - centre.y) - halfSize.y + radius};
  const Vec2 outside{std::max(q.x, 0.0), std::max(q.y, 0.0)};
  return outside.Length() + std::min(std::max(q.x, q.y), 0.0) - radius;
}

double PolygonDistance(Vec2 p, std::span<const Vec2> corners) {
  double best = (p - corners[0]).Dot(p - corners[0]);
  bool inside = false;
  for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
    const Vec2 e = corners[j] - corners[i], w = p - corners[i];
    const Vec2 b = w - e * Clamp01(w.Dot(e) / e.Dot(e));
    best = std::min(best, b.Dot(b));
    // Crossing count along +x decides inside or out.
    const bool above = corners[i].y > p.y, aboveJ = corners[j].y > p.y;
    // Only edges that straddle p.y count, so e.y is not zero in the division and horizontal edges
    // are skipped.
    if (above != aboveJ) {
      const double xCross = corners[i].x + (p.y - corners[i].y) * e.x / e.y;
      if (p.x < xCross) inside = !inside;
    }
  }
  const double d = std::sqrt(best);
  return inside ? -d : d;
}
