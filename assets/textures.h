// The three background textures, 64 x 64, each in its own 64 colours at palette 10..73 and
// each repeating seamlessly in both directions: deep blue marble with light veins, dark rock split
// by wide glowing lava cracks, and a plasma of smooth bands through a ramp of every hue.
#pragma once

#include <array>

#include "assets/colour.h"
#include "assets/image.h"

inline constexpr int kTextureSize = 64;
inline constexpr int kTextureCount = 3;

struct Texture {
  IndexedImage image{kTextureSize, kTextureSize};
  std::array<Colour, 64> colours;  // for palette entries 10..73
};

Texture MakeTexture(int which);
