// The program's icons and its cursor, true colour with alpha.
#pragma once

#include "assets/image.h"

inline constexpr int kIconSize = 64;
inline constexpr int kCursorSize = 48;  // its hot spot is the centre

RgbaImage MakeProgramIcon();   // the emblem on a night-blue tile
RgbaImage MakeMakerIcon();     // the maker's mark
RgbaImage MakeDocumentIcon();  // a page with the emblem on it
RgbaImage MakeCursor();        // cross hairs around a small gold star
