// The colour plan shared by every picture of the show:
//   0..9     black (the show's own colours; 0 is the transparent index of every sprite)
//   10..73   the background texture, each texture its own 64 colours
//   74..136  the title and the wordmark, and nothing else (the title sequence flashes them)
//   137..255 every other picture: fire, smoke, steel, gold and the three firework colours; 137
//            and 138 stay black and unused, because the title's flash to white reaches two
//            entries past the title's colours and would light up whatever used them
// Every picture carries the same table outside 10..73, so whichever texture's palette is on
// screen, the sprites look right.
#pragma once

#include <array>

#include "assets/colour.h"
#include "assets/image.h"

struct Ramp {
  int first;  // palette index of the ramp's darkest colour
  int count;
  const Gradient* colours;  // dark (0) to bright (1)
  int Last() const { return first + count - 1; }
};

inline constexpr int kTextureFirst = 10;
inline constexpr int kTitleFirst = 74, kTitleLast = 136;
inline constexpr int kSpriteFirst = 137, kSpriteLast = 255;
inline constexpr int kFlashLast = 138;  // the last entry the title's flash turns white

// The ramps of 74..255, in palette order.
extern const Ramp kTitleChrome, kTitleEdge, kWordmarkFace, kWordmarkEdge;
extern const Ramp kFire, kSmoke, kSteel, kGold, kSparkRose, kSparkJade, kSparkAzure;

// The whole table with the given texture colours at 10..73.
Palette MakePalette(const std::array<Colour, 64>& textureColours);

// The table outside the textures (10..73 black): the one sprites are stored with.
Palette SharedPalette();

Rgb ToRgb(Colour c);
Colour FromRgb(Rgb c);
