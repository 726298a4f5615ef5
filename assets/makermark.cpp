#include "assets/makermark.h"

#include <array>
#include <cmath>

#include "assets/lighting.h"
#include "assets/palette.h"

namespace {

const Vec2 kCentre{0, kMarkCentreY};
constexpr double kFrameRadius = kMarkFrameRadius, kFrameWidth = 0.14;
constexpr double kSphereRadius = 0.40;
constexpr double kOrbitA = 0.66, kOrbitB = 0.21, kOrbitTilt = -0.35, kOrbitWidth = 0.07;

double TriangleDistance(Vec2 p) {
  std::array<Vec2, 3> corners;
  for (int i = 0; i < 3; ++i) {
    const double a = -kPi / 2 + i * 2 * kPi / 3;
    corners[i] = kCentre + Vec2{std::cos(a), std::sin(a)} * kFrameRadius;
  }
  return PolygonDistance(p, corners);
}

// The shading of a stroke with a rounded cross-section: `across` runs -1..1 from one side to the
// other, `side` is the screen direction of the +1 side.
Vec3 StrokeNormal(double across, Vec2 side) {
  const double u = std::clamp(across, -0.97, 0.97);
  return Vec3{side.x * u, side.y * u, std::sqrt(1 - u * u)}.Normalised();
}

double Glint(Vec2 p, double glint) {
  if (glint < 0) return 0;
  const double s = (p.x + p.y) * 0.5;
  const double pos = -1.3 + 2.6 * glint;
  return 0.55 * std::exp(-((s - pos) / 0.09) * ((s - pos) / 0.09));
}

// The orbit's distance (approximate, for a thin stroke), its parameter angle 0..2pi and the
// outward direction, in the orbit's own tilted frame turned back to the screen.
struct OrbitPoint {
  double distance, angle;
  Vec2 outward;
  bool front;
};

OrbitPoint Orbit(Vec2 p) {
  const Vec2 q = Rotate(p - kCentre, -kOrbitTilt);
  const double f = (q.x * q.x) / (kOrbitA * kOrbitA) + (q.y * q.y) / (kOrbitB * kOrbitB) - 1;
  const Vec2 grad{2 * q.x / (kOrbitA * kOrbitA), 2 * q.y / (kOrbitB * kOrbitB)};
  const double g = std::max(grad.Length(), 1e-9);
  double angle = std::atan2(q.y / kOrbitB, q.x / kOrbitA);
  if (angle < 0) angle += 2 * kPi;
  return {std::abs(f / g) - kOrbitWidth / 2, angle, Rotate(grad * (1 / g), kOrbitTilt) * (f >= 0 ? 1 : -1), q.y > 0};
}

Paint Spark(Vec2 p, Vec2 at, double strength) {
  if (strength <= 0) return {};
  const Vec2 d = p - at;
  const double r2 = d.Dot(d);
  const double core = std::exp(-r2 / (0.009 * strength));
  const double rays = std::exp(-std::abs(d.x * d.y) / 0.0005) * std::exp(-r2 / (0.07 * strength));
  const double a = std::clamp(core + 0.8 * rays, 0.0, 1.0) * strength;
  return Solid(kFire.colours->At(0.75 + 0.25 * core), a);
}

}  // namespace

Paint MarkPaint(Vec2 p, const MarkStage& stage, double pixel) {
  Paint out;
  const double glint = Glint(p, stage.glint);
  const OrbitPoint orbit = Orbit(p);
  const bool orbitDrawn = orbit.angle <= stage.orbit * 2 * kPi;
  auto orbitPaint = [&] {
    const double across = -(orbit.distance + kOrbitWidth / 2) / (kOrbitWidth / 2);
    const double b = MetalBrightness(StrokeNormal(1 - std::abs(across), orbit.outward * (across < 0 ? -1 : 1)), 30);
    const double end = (stage.orbit * 2 * kPi - orbit.angle) * kOrbitA;  // distance to the drawing head
    return Solid(kSteel.colours->At(b + glint), Coverage(orbit.distance / pixel) * Clamp01(end / pixel + 0.5));
  };
  // The frame, drawn from the apex down both sides at once.
  const double triD = TriangleDistance(p);
  const double frameD = std::abs(triD + kFrameWidth / 2) - kFrameWidth / 2;
  if (frameD < pixel && stage.frame > 0) {
    const Vec2 rel = p - kCentre;
    const double phi = std::atan2(std::abs(rel.x), -rel.y);  // 0 at the apex, pi at the base's middle
    const double end = (stage.frame * kPi - phi) * rel.Length();
    if (end > -pixel) {
      const double across = (triD + kFrameWidth / 2) / (kFrameWidth / 2);  // -1 inside edge, +1 outside
      const Vec2 outward = rel * (1 / std::max(rel.Length(), 1e-9));
      const double b = MetalBrightness(StrokeNormal(across, outward), 18) * (0.7 + 0.3 * SmoothStep(0, 2 * pixel, -frameD));
      out = Over(Solid(kGold.colours->At(b + glint), Coverage(frameD / pixel) * Clamp01(end / pixel + 0.5)), out);
    }
  }

  // The orbit's far half passes behind the sphere but in front of the frame, which is only a
  // backdrop: under the frame it would stop short at the frame's edges and read as an open arc.
  if (orbitDrawn && !orbit.front && orbit.distance < pixel) out = Over(orbitPaint(), out);

  // The sphere, glossy jade, lit from the upper left.
  const double radius = kSphereRadius * stage.sphere;
  if (radius > 0) {
    const double d = CircleDistance(p, kCentre, radius);
    if (d < pixel) {
      const Vec2 q = (p - kCentre) * (1 / radius);
      const Vec3 n{q.x * 0.92, q.y * 0.92, std::sqrt(std::max(0.02, 1 - 0.8464 * q.Dot(q)))};
      const double b = MetalBrightness(n.Normalised(), 60);
      out = Over(Solid(kSparkJade.colours->At(0.1 + 0.9 * b + glint), Coverage(d / pixel)), out);
    }
  }
  if (orbitDrawn && orbit.front && orbit.distance < pixel) out = Over(orbitPaint(), out);

  // Sparks at the drawing heads.
  if (stage.spark > 0) {
    if (stage.frame < 1) {
      const double phi = stage.frame * kPi;
      // The head lies on the frame's centre line at angle phi from the apex, on each side.
      for (double side : {-1.0, 1.0}) {
        Vec2 dir{side * std::sin(phi), -std::cos(phi)};
        // Walk out from the centre to the frame's centre line.
        double lo = 0, hi = 2;
        for (int i = 0; i < 30; ++i) {
          const double mid = (lo + hi) / 2;
          (TriangleDistance(kCentre + dir * mid) + kFrameWidth / 2 < 0 ? lo : hi) = mid;
        }
        out = Over(Spark(p, kCentre + dir * lo, stage.spark), out);
      }
    }
    if (stage.orbit > 0 && stage.orbit < 1) {
      const double t = stage.orbit * 2 * kPi;
      const Vec2 head = kCentre + Rotate({kOrbitA * std::cos(t), kOrbitB * std::sin(t)}, kOrbitTilt);
      out = Over(Spark(p, head, stage.spark), out);
    }
  }
  return out;
}
