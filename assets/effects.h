// The show's sound effects, mono, each brought up to just under full scale.
#pragma once

#include "assets/synth.h"

Signal MakeExplosionSound();   // a deep boom with a crack, about 1 s
Signal MakeFireworkSound();    // a short rising whistle, a pop and a long crackle, about 1.5 s
Signal MakeBounceSound();      // the emblem's metallic bounce, about 0.25 s
Signal MakeMakerJingle();      // the maker's bell jingle, about 1.5 s
Signal MakeTitleStinger();     // the title's brassy stab, about 2 s
Signal MakeTitleSparkle();     // the lighter second title sound, about 1.5 s
Signal MakeIntroSwell();       // the opening swell, about 3 s

// The level the effects are brought to: close to full scale, with room for the dither.
inline constexpr double kEffectPeak = 0.96;
