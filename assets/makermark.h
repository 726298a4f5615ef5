// The maker's mark: a gold triangle framing a jade sphere with a steel orbit around it. The
// logo animation builds it up stroke by stroke; the icon shows it finished.
#pragma once

#include "assets/colour.h"
#include "assets/shapes.h"

struct MarkStage {
  double frame = 1;      // how much of the triangle is drawn, 0..1
  double sphere = 1;     // the sphere's size, 0..1
  double orbit = 1;      // how much of the orbit is drawn, 0..1
  double spark = 0;      // brightness of the sparks at the drawing heads, 0..1
  double glint = -1;     // position of a passing glint across the mark, -1 (none) or 0..1
};

// The triangle's centre and the distance from it to each corner, in the mark's units; so the
// mark reaches from its apex at kMarkTop down to its base at kMarkBottom.
inline constexpr double kMarkCentreY = 0.12, kMarkFrameRadius = 0.95;
inline constexpr double kMarkTop = kMarkCentreY - kMarkFrameRadius, kMarkBottom = kMarkCentreY + kMarkFrameRadius / 2;

// The mark's paint at p, where the mark fills the unit square (-1..1, y down).
Paint MarkPaint(Vec2 p, const MarkStage& stage, double pixel);
