// Sets a line of text with FreeType into a distance field, at a size and shape chosen so that it
// fits a box. The fonts are the bold DejaVu faces from the system's font folder.
#pragma once

#include <string>

#include "assets/distance.h"

struct TextStyle {
  std::string fontFile;
  double slant = 0;       // horizontal shear, x += slant * height above the baseline
  double stretch = 1;     // horizontal scale of the glyphs
  double tracking = 0;    // extra space between letters, in ems
};

// The text fitted into width x height pixels with `margin` pixels left on every side, set at
// `scale` times that resolution (the field's pixels are 1/scale of a picture's pixel). The
// text is centred.
DistanceField SetText(const std::string& text, const TextStyle& style, int width, int height, int margin, int scale);

// The system's bold faces; throw std::runtime_error if the font files are missing.
std::string BoldSansFont();
std::string BoldSerifFont();
