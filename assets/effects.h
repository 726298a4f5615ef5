// The show's sound effects, mono, each brought to the peak of its part in the mix.
#pragma once

#include "assets/synth.h"

Signal MakeExplosionSound();   // a deep boom with a crack and a crackling tail, about 1.5 s
Signal MakeFireworkSound();    // a short rising whistle, a pop and a long crackle, about 1.5 s
Signal MakeBounceSound();      // the emblem's metallic bounce, about 0.25 s
Signal MakeMakerJingle();      // the maker's bell jingle, about 1.5 s
Signal MakeTitleStinger();     // the title's brassy stab, about 2 s
Signal MakeTitleSparkle();     // the lighter second title sound, about 1.5 s
Signal MakeIntroSwell();       // the opening swell and its long decay, about 4 s

// The peaks the sounds are brought to. The effects leave room for the music and for each other;
// the emblem's bounce is as loud as they are, but short and high, so that it reads over the music
// without covering it; the title's sounds stand out above them; the intro between the two.
inline constexpr double kEffectPeak = 0.5;      // -6 dBFS
inline constexpr double kBouncePeak = 0.5;      // -6 dBFS
inline constexpr double kTitlePeak = 0.708;     // -3 dBFS
inline constexpr double kIntroPeak = 0.631;     // -4 dBFS
