#include "assets/explosion.h"

#include <array>
#include <cmath>

#include "assets/noise.h"
#include "assets/palette.h"
#include "assets/quantise.h"
#include "assets/random.h"
#include "assets/shapes.h"

namespace {

// How the burst looks at each picture. Radii in pixels.
struct Stage {
  double radius;  // of the fireball or cloud
  double heat;    // 1 white hot .. 0 cold smoke
  double rise;    // how far the cloud has drifted up
  double fade;    // 1 dense .. 0 gone
  double flash;   // strength of the first flash
  double debris;  // how far the flying sparks are out, 0 none
};

constexpr std::array<Stage, kExplosionFrames> kStages{{
    {11, 1.00, 0, 1.00, 1.00, 0},
    {25, 0.97, 0, 1.00, 0.55, 0.30},
    {34, 0.88, 1, 1.00, 0.15, 0.55},
    {40, 0.74, 2, 1.00, 0, 0.75},
    {43, 0.60, 4, 1.00, 0, 0.92},
    {45, 0.46, 6, 0.97, 0, 1.05},
    {46, 0.33, 9, 0.90, 0, 0},
    {46, 0.21, 12, 0.76, 0, 0},
    {46, 0.11, 15, 0.52, 0, 0},
    {45, 0.04, 18, 0.28, 0, 0},
}};

const Vec2 kCentre{60, 56};
constexpr double kNoiseScale = 1.0 / 128;  // the noise repeats every 128 pixels, more than the burst
constexpr std::uint32_t kSeed = 907;

// Billowing turbulence in about -1..1; `grow` stretches the pattern with the cloud.
double Billows(Vec2 q, double grow, double time) {
  const double x = q.x * kNoiseScale / grow + 0.31, y = q.y * kNoiseScale / grow + 0.17 + time * 0.02;
  const double n = PeriodicFbm(x, y, 5, 4, kSeed);
  const double t = 1 - std::abs(PeriodicFbm(x + 0.5, y + 0.25, 3, 3, kSeed + 7));
  return 0.65 * n + 0.6 * (t - 0.55);
}

struct Spark {
  Vec2 dir;
  double speed, length;
};

std::array<Spark, 14> MakeSparks() {
  Random rng(kSeed);
  std::array<Spark, 14> sparks;
  for (std::size_t i = 0; i < sparks.size(); ++i) {
    const double a = (i + rng.Range(-0.35, 0.35)) * 2 * kPi / sparks.size();
    sparks[i] = {{std::cos(a), std::sin(a) * 0.85}, rng.Range(0.75, 1.15), rng.Range(6, 11)};
  }
  return sparks;
}

Paint ExplosionPaint(Vec2 p, const Stage& s, int frame) {
  static const std::array<Spark, 14> sparks = MakeSparks();
  const Vec2 q = p - kCentre + Vec2{0, s.rise};
  const double grow = 0.55 + 0.45 * s.radius / 46;
  const double n = Billows(q, grow, frame);
  const double r = q.Length() / s.radius;
  // The cloud's body: round, with a ragged boiling edge; smoke thins from the outside in.
  double density = 1 - r + 0.42 * n;
  if (s.fade < 1) {
    // Thinning smoke tears apart along finer turbulence into wisps.
    const double wisps = PeriodicFbm(q.x * kNoiseScale + 0.7, q.y * kNoiseScale + 0.05 * frame, 12, 3, kSeed + 3);
    density += (1 - s.fade) * (1.5 * wisps - 0.55);
  }
  // The fireball has a crisp boiling edge; the smoke that follows it has a softer one and thins
  // out into clumps.
  const double soft = SmoothStep(0.5, 0.2, s.heat);
  Paint out;
  if (density > -0.05) {
    // Hot in the middle, cooler towards the edge; the billows carry hot pockets outwards.
    const double temperature = s.heat * (1.15 - 0.75 * r + 0.55 * n) + 0.25 * s.heat * s.heat;
    // Smoke is lit from the upper left by how the billows slope.
    const double e = 1.5;
    const double gx = Billows(q + Vec2{e, 0}, grow, frame) - Billows(q - Vec2{e, 0}, grow, frame);
    const double gy = Billows(q + Vec2{0, e}, grow, frame) - Billows(q - Vec2{0, e}, grow, frame);
    const double lit = Clamp01(0.5 + 0.2 * density + 1.6 * (gx * 0.6 + gy * 0.8) * -1 - 0.15 * (q.y / s.radius));
    // Thick smoke in the middle is darker than the thin wisps at its edge.
    const double core = 0.7 + 0.3 * SmoothStep(0.1, 0.9, r);
    const Colour smoke = kSmoke.colours->At(lit * core * (0.8 + 0.2 * s.fade));
    const Colour fire = kFire.colours->At(temperature);
    // The embers sink into the smoke through the fire's dark reds, never through black.
    const double fireShare = SmoothStep(0.1, 0.55, temperature);
    // Thinning smoke breaks up into clumps, from the edge in, along a fine turbulence of its own:
    // a sprite has no translucency, and leaving out every other pixel instead would show the
    // smoke as a grey checkerboard.
    const double clumps = 0.5 + 0.6 * PeriodicFbm(q.x * kNoiseScale + 0.41, q.y * kNoiseScale + 0.03 * frame, 16, 3, kSeed + 5);
    const double keep = SmoothStep(clumps - 0.06, clumps + 0.06, s.fade * (1.75 - 0.7 * r));
    const double coverage =
        SmoothStep(-0.05, 0.06 + 0.12 * soft, density) * Mix(1, keep, soft * (1 - fireShare));
    out = Solid(MixColour(smoke, fire, fireShare), coverage);
  }
  // The first flash: a white core with a soft halo and a few thin rays.
  if (s.flash > 0) {
    const Vec2 d = p - kCentre;
    const double dist = d.Length();
    const double angle = std::atan2(d.y, d.x);
    const double rays = std::pow(std::abs(std::cos(angle * 4 + 0.4)), 40) * std::exp(-dist / (20 * s.flash));
    const double glow = std::exp(-dist * dist / (120 * s.flash)) + rays * 0.9;
    out = Over(Solid(kFire.colours->At(0.8 + 0.2 * glow), Clamp01(glow * 1.4 + rays * 2.5) * s.flash), out);
  }
  // Flying sparks, streaks that lead the fireball out.
  if (s.debris > 0) {
    for (const Spark& sp : sparks) {
      const Vec2 head = kCentre + sp.dir * (s.radius * 0.6 + 48 * sp.speed * s.debris);
      const Vec2 tail = head - sp.dir * sp.length;
      const double d = SegmentDistance(p, tail, head) - 0.7;
      if (d < 1) {
        const double along = Clamp01((p - tail).Dot(sp.dir) / sp.length);
        const double b = (0.55 + 0.45 * along) * (1.15 - 0.45 * s.debris);
        out = Over(Solid(kFire.colours->At(b), Coverage(d)), out);
      }
    }
  }
  return out;
}

}  // namespace

IndexedImage MakeExplosion(int frame, const Palette& palette) {
  const Stage& stage = kStages[frame];
  // Two by two samples are plenty for soft billows and smoke.
  const PaintImage paint = Render(kExplosionWidth, kExplosionHeight, 2, [&](double x, double y) {
    return ExplosionPaint({x, y}, stage, frame);
  });
  // While the burst is white hot there is no smoke yet; the flash's faint rays would otherwise
  // come out in the smoke's greys.
  if (stage.heat > 0.9) return Quantise(paint, palette, {kFire});
  // Once the flash is over, the edges are stippled: darkened edges would ring the cooling fireball
  // and the smoke with black.
  return Quantise(paint, palette, {kFire, kSmoke}, 0.4, stage.flash > 0 ? SoftEdges::kDarkened : SoftEdges::kStippled);
}
