// The emblem: a four-pointed steel star over a secondary star and a gold ring, with a red jewel
// at its heart. Its pictures are steps of a spin; a quarter turn brings it back to itself.
#pragma once

#include "assets/colour.h"
#include "assets/image.h"
#include "assets/shapes.h"

// The emblem's paint at p, where the emblem fills the unit circle (y down), turned by `turn`
// radians. `pixel` is the size of one pixel in those units, for anti-aliased edges.
Paint EmblemPaint(Vec2 p, double turn, double pixel);

inline constexpr int kEmblemSize = 268;
inline constexpr int kEmblemSteps = 4;

// Step 0..3 of the spin: turned by step x 22.5 degrees.
IndexedImage MakeEmblem(int step, const Palette& palette);
