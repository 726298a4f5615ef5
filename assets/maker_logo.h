// The maker's logo animation: the mark drawn stroke by stroke, from a first spark at the
// triangle's apex (picture 1) to the finished mark (picture 12).
#pragma once

#include "assets/image.h"

inline constexpr int kLogoWidth = 96, kLogoHeight = 80;
inline constexpr int kLogoPictures = 12;

IndexedImage MakeMakerLogo(int picture, const Palette& palette);
