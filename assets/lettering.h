// The title "The Flarnex Screen Saver" in chrome and the product's wordmark "FLARNEX" in fire,
// both bevelled and ringed by a light and a dark outline, in palette 74..136 only.
#pragma once

#include "assets/image.h"

inline constexpr int kTitleWidth = 572, kTitleHeight = 72;
inline constexpr int kWordmarkWidth = 472, kWordmarkHeight = 73;

IndexedImage MakeTitle(const Palette& palette);
IndexedImage MakeWordmark(const Palette& palette);
