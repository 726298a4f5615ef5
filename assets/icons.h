// The program's icons and its cursor, true colour with alpha.
#pragma once

#include "assets/image.h"

inline constexpr int kIconSize = 64;
inline constexpr int kCursorSize = 48;  // its hot spot is the centre

// Every size the program's icon is drawn at; the desktop picks among them.
inline constexpr int kProgramIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

RgbaImage MakeProgramIcon(int size);  // the emblem on a night-blue tile, `size` pixels square
RgbaImage MakeMakerIcon();     // the maker's mark
RgbaImage MakeDocumentIcon();  // a page with the emblem on it
RgbaImage MakeCursor();        // cross hairs around a small gold star
