// The explosion: a white flash, a fireball that swells and boils, cools to red and gives way to
// rising smoke that thins into wisps. Ten pictures, drawn one per frame.
#pragma once

#include "assets/image.h"

inline constexpr int kExplosionWidth = 120, kExplosionHeight = 100;
inline constexpr int kExplosionFrames = 10;

IndexedImage MakeExplosion(int frame, const Palette& palette);
