#include "assets/emblem.h"

#include <array>
#include <cmath>

#include "assets/lighting.h"
#include "assets/palette.h"
#include "assets/quantise.h"

namespace {

struct Star {
  double tip, waist, height;
  double turnOffset;  // the secondary star sits between the main star's points
};

constexpr Star kMainStar{1.0, 0.27, 0.34, 0};
constexpr Star kBackStar{0.86, 0.17, 0.26, kPi / 4};
constexpr double kRingInner = 0.74, kRingOuter = 0.93;
constexpr double kRivetRadius = 0.036;
constexpr double kBezel = 0.17, kJewel = 0.115;
const Vec2 kShadowOffset{0.035, 0.05};

double StarDistance(const Star& s, Vec2 q) {
  std::array<Vec2, 8> corners;
  for (int i = 0; i < 8; ++i) {
    const double a = i * kPi / 4 + s.turnOffset;
    const double r = (i % 2 == 0) ? s.tip : s.waist;
    corners[i] = {r * std::cos(a), r * std::sin(a)};
  }
  return PolygonDistance(q, corners);
}

// The normal of the flat facet under q: each point is two facets sloping down from its ridge.
Vec3 StarFacetNormal(const Star& s, Vec2 q, double turn) {
  const double quarter = kPi / 2;
  const double theta = std::atan2(q.y, q.x) - s.turnOffset;
  const double tipAngle = std::round(theta / quarter) * quarter + s.turnOffset;
  const Vec2 u{std::cos(tipAngle), std::sin(tipAngle)}, v{-u.y, u.x};
  const double side = q.Dot(v) >= 0 ? 1 : -1;
  const Vec2 waist = (u * std::cos(kPi / 4) + v * (side * std::sin(kPi / 4))) * s.waist;
  const Vec3 c{0, 0, s.height}, t{u.x * s.tip, u.y * s.tip, 0}, w{waist.x, waist.y, 0};
  Vec3 n = (t - c).Cross(w - c).Normalised();
  if (n.z < 0) n = n * -1;
  const Vec2 screen = Rotate({n.x, n.y}, turn);
  return {screen.x, screen.y, n.z};
}

// Distance from q to the ridge of the star's nearest point, the line from the heart to its tip.
double RidgeDistance(const Star& s, Vec2 q) {
  const double quarter = kPi / 2;
  const double theta = std::atan2(q.y, q.x) - s.turnOffset;
  const double tipAngle = std::round(theta / quarter) * quarter + s.turnOffset;
  return std::abs(q.Dot({-std::sin(tipAngle), std::cos(tipAngle)}));
}

// A rounded bead across a band from `inner` to `outer` at radius r, lit from its own centre out.
Vec3 BeadNormal(Vec2 p, double r, double inner, double outer) {
  const double u = std::clamp((r - (inner + outer) / 2) / ((outer - inner) / 2), -0.98, 0.98);
  const Vec2 radial = r > 1e-9 ? p * (1 / r) : Vec2{0, 0};
  return Vec3{radial.x * u, radial.y * u, std::sqrt(1 - u * u)}.Normalised();
}

Vec3 DomeNormal(Vec2 offset, double radius, double bulge) {
  const Vec2 q = offset * (bulge / radius);
  const double z2 = std::max(0.02, 1 - q.Dot(q));
  return Vec3{q.x, q.y, std::sqrt(z2)}.Normalised();
}

double Edge(double distance, double pixel) { return Coverage(distance / pixel); }

// A thin darker rim along an edge, so shapes read against each other.
double Rim(double distance, double pixel) { return 0.62 + 0.38 * SmoothStep(0, 2.2 * pixel, -distance); }

}  // namespace

Paint EmblemPaint(Vec2 p, double turn, double pixel) {
  const Vec2 q = Rotate(p, -turn);
  const double r = p.Length();
  const Vec2 shadowQ = Rotate(p - kShadowOffset, -turn);
  const double mainShadow = 1 - 0.5 * SmoothStep(0.035, -0.035, StarDistance(kMainStar, shadowQ));
  Paint out;

  // The ring, with a rivet between every two points, in the main star's shadow.
  const double ringD = std::max(r - kRingOuter, kRingInner - r);
  if (ringD < pixel) {
    const double b = MetalBrightness(BeadNormal(p, r, kRingInner, kRingOuter)) * Rim(ringD, pixel);
    out = Over(Solid(kGold.colours->At(b * mainShadow), Edge(ringD, pixel)), out);
    for (int i = 0; i < 8; ++i) {
      const double a = kPi / 8 + i * kPi / 4;
      const Vec2 centre = Rotate({(kRingInner + kRingOuter) / 2, 0}, a + turn);
      const double d = CircleDistance(p, centre, kRivetRadius);
      if (d < pixel) {
        const double rb = MetalBrightness(DomeNormal(p - centre, kRivetRadius, 0.8), 40) * Rim(d, pixel * 0.7);
        out = Over(Solid(kSteel.colours->At(rb * mainShadow), Edge(d, pixel)), out);
      }
    }
  }

  // The secondary star behind the main one.
  const double backD = StarDistance(kBackStar, q);
  if (backD < pixel) {
    const double b = MetalBrightness(StarFacetNormal(kBackStar, q, turn), 16) * Rim(backD, pixel);
    out = Over(Solid(kSteel.colours->At(0.82 * b * mainShadow), Edge(backD, pixel)), out);
  }

  // The main star, brighter towards its heart.
  const double mainD = StarDistance(kMainStar, q);
  if (mainD < pixel) {
    const double b = MetalBrightness(StarFacetNormal(kMainStar, q, turn), 20) * Rim(mainD, pixel);
    // A fine glint runs along each ridge, where the polished facets meet.
    const double ridge = 0.35 * std::exp(-std::pow(RidgeDistance(kMainStar, q) / (1.3 * pixel), 2));
    out = Over(Solid(kSteel.colours->At(b * (0.9 + 0.14 * (1 - r)) + ridge), Edge(mainD, pixel)), out);
  }

  // The gold bezel and its jewel.
  const double bezelD = CircleDistance(p, {0, 0}, kBezel);
  if (bezelD < pixel) {
    const double b = MetalBrightness(BeadNormal(p, r, kJewel, kBezel)) * Rim(bezelD, pixel);
    out = Over(Solid(kGold.colours->At(b), Edge(bezelD, pixel)), out);
  }
  const double jewelD = CircleDistance(p, {0, 0}, kJewel);
  if (jewelD < pixel) {
    const double b = MetalBrightness(DomeNormal(p, kJewel, 0.75), 50);
    out = Over(Solid(kFire.colours->At(0.12 + 0.8 * b), Edge(jewelD, pixel)), out);
  }
  return out;
}

IndexedImage MakeEmblem(int step, const Palette& palette) {
  const double half = kEmblemSize / 2.0, radius = half - 2;
  const double turn = step * kPi / 8;
  const PaintImage paint = Render(kEmblemSize, kEmblemSize, 3, [&](double x, double y) {
    return EmblemPaint({(x - half) / radius, (y - half) / radius}, turn, 0.5 / radius);
  });
  return Quantise(paint, palette, {kSteel, kGold, kFire});
}
