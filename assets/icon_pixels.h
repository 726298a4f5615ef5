// The program's icon at the small sizes, drawn pixel by pixel: at 48 pixels and below a smaller
// painting of the large design turns to mush, so each of these has thicker lines, fewer details
// and edges on whole pixels.
#pragma once

#include "assets/image.h"

// 16, 24, 32 or 48 pixels square.
RgbaImage MakePixelProgramIcon(int size);
