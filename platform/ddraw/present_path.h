// Which way the real display shows its frames. A renderer on graphics hardware scales the picture
// for free, so it keeps it; where the only renderer draws in software, a streaming texture costs
// far more than the picture itself, and the frames go straight into the window's own pixels.
#pragma once

enum class PresentPath {
  kTexture,        // a streaming texture, scaled by the renderer
  kWindowSurface,  // the window's pixels, converted and scaled by us in one pass
};

struct PresentPathFacts {
  const char* forced;      // the FLARNEX_PRESENT setting ("texture", "surface") or null
  bool hardwareRenderer;   // a renderer on graphics hardware is there to be had
  bool surfaceUsable;      // the window's pixels are 32-bit 0x..RRGGBB words
};

// The environment variable that lets a user choose the path.
constexpr const char* kPresentPathVariable = "FLARNEX_PRESENT";

PresentPath ChoosePresentPath(const PresentPathFacts& facts);
