#include "assets/firework.h"

#include <array>
#include <cmath>
#include <vector>

#include "assets/palette.h"
#include "assets/quantise.h"
#include "assets/random.h"
#include "assets/shapes.h"

namespace {

constexpr int kBurstFrame = 3;         // the picture that shows the burst
const Vec2 kBurst{64, 47};             // where the shell bursts
const Vec2 kLaunch{62, 127};           // where the rising spark enters the picture
constexpr double kReach = 57;          // how far the outer stars fly: nearly to the picture's sides
constexpr double kDrag = 2.4;          // frames for the stars to lose most of their speed
constexpr double kGravity = 0.33;      // pixels per frame squared
constexpr std::uint32_t kSeed = 4242;

enum Group { kRose, kAzure, kJade, kGoldGlow, kGroups };

// Light gathered per pixel and colour group; soft round splats keep the edges smooth.
class Glow {
 public:
  Glow() : energy_(kGroups, std::vector<double>(kFireworkSize * kFireworkSize, 0.0)) {}

  void Splat(Vec2 at, double amount, double sigma, Group group) {
    const int reach = static_cast<int>(std::ceil(sigma * 3));
    const int cx = static_cast<int>(std::floor(at.x)), cy = static_cast<int>(std::floor(at.y));
    for (int y = cy - reach; y <= cy + reach; ++y) {
      for (int x = cx - reach; x <= cx + reach; ++x) {
        if (x < 0 || y < 0 || x >= kFireworkSize || y >= kFireworkSize) continue;
        const double dx = x + 0.5 - at.x, dy = y + 0.5 - at.y;
        energy_[group][y * kFireworkSize + x] += amount * std::exp(-(dx * dx + dy * dy) / (2 * sigma * sigma));
      }
    }
  }

  // A streak from `tail` to `head` whose light goes evenly from one amount to the other.
  void Streak(Vec2 tail, Vec2 head, double tailAmount, double headAmount, double sigma, Group group) {
    const int steps = std::max(1, static_cast<int>((head - tail).Length() * 3));
    for (int i = 0; i < steps; ++i) {
      const double s = double(i) / steps;
      Splat(tail + (head - tail) * s, Mix(tailAmount, headAmount, s) / 3, sigma, group);
    }
  }

  double At(Group g, int x, int y) const { return energy_[g][y * kFireworkSize + x]; }

 private:
  std::vector<std::vector<double>> energy_;
};

struct Star {
  Vec2 dir;
  double speed;
  Group group;
  double flicker;  // phase of its twinkle
};

std::vector<Star> MakeStars() {
  Random rng(kSeed);
  std::vector<Star> stars;
  // The outer shell, spread evenly round the circle with a little jitter, rose and azure stars
  // in turn; a jade ring inside it.
  constexpr int kOuter = 48, kInner = 20;
  for (int i = 0; i < kOuter; ++i) {
    const double a = (i + rng.Range(-0.3, 0.3)) * 2 * kPi / kOuter;
    stars.push_back({{std::cos(a), std::sin(a)}, rng.Range(0.88, 1.0), i % 2 ? kAzure : kRose, rng.Unit()});
  }
  for (int i = 0; i < kInner; ++i) {
    const double a = (i + 0.5 + rng.Range(-0.3, 0.3)) * 2 * kPi / kInner;
    stars.push_back({{std::cos(a), std::sin(a)}, rng.Range(0.42, 0.52), kJade, rng.Unit()});
  }
  return stars;
}

// A star's place `age` frames after the burst: flung out, slowed by the air, pulled down.
Vec2 StarAt(const Star& s, double age) {
  const double out = kReach * s.speed * (1 - std::exp(-age / kDrag));
  return kBurst + s.dir * out + Vec2{0, kGravity * age * age};
}

// Where the rising spark is at time t (frames since launch, 0..kBurstFrame), with a slight sway.
Vec2 RocketAt(double t) {
  const double s = t / kBurstFrame;
  const double ease = 1 - (1 - s) * (1 - s) * 0.55 - 0.45 * (1 - s);  // slowing as it climbs
  const Vec2 p = kLaunch + (kBurst - kLaunch) * Clamp01(ease);
  return p + Vec2{1.6 * std::sin(s * 7), 0};
}

void DrawRocket(Glow& glow, int frame) {
  // The head climbs the whole box in the three pictures: just off the bottom edge, halfway, and
  // at the point where it bursts.
  const double t = 0.5 + frame * 1.25;
  const Vec2 head = RocketAt(t);
  // The trail, bright and two to three pixels wide so that it shows on every texture, fading
  // out far behind the head.
  constexpr int kPieces = 16;
  const double from = std::max(0.0, t - 3.0);
  for (int k = 0; k < kPieces; ++k) {
    const double a0 = from + (t - from) * k / kPieces, a1 = from + (t - from) * (k + 1) / kPieces;
    const double l0 = double(k) / kPieces, l1 = double(k + 1) / kPieces;
    glow.Streak(RocketAt(a0), RocketAt(a1), 0.2 + 2.0 * std::sqrt(l0), 0.2 + 2.0 * std::sqrt(l1), 0.9, kGoldGlow);
  }
  glow.Splat(head, 4.5, 1.5, kGoldGlow);
  // Sparks dropping off the trail, dimmer the longer ago they fell.
  Random rng(kSeed + frame);
  for (int i = 0; i < 12; ++i) {
    const double ago = rng.Range(0.1, 3.0), back = t - ago;
    if (back < 0) continue;
    glow.Splat(RocketAt(back) + Vec2{rng.Range(-3, 3), rng.Range(0, 2) + 2.5 * ago}, rng.Range(0.5, 1.0) * (1 - ago / 3.4),
               0.6, kGoldGlow);
  }
}

void DrawBurst(Glow& glow, const std::vector<Star>& stars, int frame) {
  const double age = frame - kBurstFrame + 0.6;
  // Brightness holds, then falls away over the last pictures, so that the stars burn down to
  // embers before the series ends.
  const double life = Clamp01(1 - std::pow(age / 9.0, 4));
  if (frame == kBurstFrame) {
    // The burst itself: a hot core and rays flung out ahead of the stars.
    glow.Splat(kBurst, 5, 4.5, kGoldGlow);
    for (int i = 0; i < 16; ++i) {
      const Vec2 dir = Rotate({1, 0}, (i + 0.25) * kPi / 8);
      glow.Streak(kBurst + dir * (i % 2 ? 24 : 34), kBurst, 0.1, 2.2, 0.6, kGoldGlow);
    }
  }
  for (const Star& s : stars) {
    // Falling, the stars twinkle, and more deeply as they burn out: some go dark for a picture.
    const double depth = Clamp01((age - 4.5) / 3.5);
    const double twinkle = age > 4.5 ? Clamp01(1 - depth * (0.6 - 0.9 * std::sin((age * 2.3 + s.flicker * 6.28) * 2))) : 1;
    // Each trail is the path of the last frames, growing longer as the star droops.
    const double trail = 1.4 + 0.3 * age;
    const double from = std::max(0.0, age - trail);
    constexpr int kPieces = 6;
    for (int k = 0; k < kPieces; ++k) {
      const double a0 = from + (age - from) * k / kPieces, a1 = from + (age - from) * (k + 1) / kPieces;
      glow.Streak(StarAt(s, a0), StarAt(s, a1), 1.6 * life * k / kPieces, 1.6 * life * (k + 1) / kPieces, 0.8,
                  s.group);
    }
    glow.Splat(StarAt(s, age), 2.4 * life * twinkle, 1.15, s.group);
  }
  // Crackle: glitter bursting from the stars as they fall.
  if (age > 4.5) {
    Random rng(kSeed + 17 * frame);
    for (const Star& s : stars) {
      for (int k = 0; k < 3; ++k) {
        if (rng.Unit() < 0.45) continue;
        const Vec2 at = StarAt(s, age - rng.Range(0.2, 2.0)) + Vec2{rng.Range(-3, 3), rng.Range(-3, 3)};
        glow.Splat(at, rng.Range(0.6, 1.4) * (0.4 + life), 0.55, kGoldGlow);
      }
    }
  }
}

}  // namespace

IndexedImage MakeFirework(int frame, const Palette& palette) {
  static const std::vector<Star> stars = MakeStars();
  Glow glow;
  if (frame < kBurstFrame) {
    DrawRocket(glow, frame);
  } else {
    DrawBurst(glow, stars, frame);
  }
  const Ramp* ramps[kGroups] = {&kSparkRose, &kSparkAzure, &kSparkJade, &kGold};
  PaintImage paint(kFireworkSize, kFireworkSize);
  for (int y = 0; y < kFireworkSize; ++y) {
    for (int x = 0; x < kFireworkSize; ++x) {
      double total = 0, strongest = 0;
      Group dominant = kRose;
      for (int g = 0; g < kGroups; ++g) {
        const double e = glow.At(static_cast<Group>(g), x, y);
        total += e;
        if (e > strongest) {
          strongest = e;
          dominant = static_cast<Group>(g);
        }
      }
      if (total <= 0) continue;
      // Light saturates towards the ramp's white; faint light is a dark, partly covering glow.
      const double brightness = 1 - std::exp(-total * 0.9);
      paint.At(x, y) = Solid(ramps[dominant]->colours->At(0.25 + 0.75 * brightness), Clamp01(total * 1.6));
    }
  }
  return Quantise(paint, palette, {kSparkRose, kSparkAzure, kSparkJade, kGold});
}
