// Which way the real display shows its frames. A renderer on graphics hardware scales the picture
// for free, so it keeps it; where the only renderer draws in software, a streaming texture costs
// far more than the picture itself, and the frames are converted and scaled by us: on X into
// shared images of the picture's size, which the server copies fastest, else into the window's
// own pixels.
#pragma once

#include <functional>

enum class PresentPath {
  kTexture,        // a streaming texture, scaled by the renderer
  kWindowSurface,  // the window's pixels, converted and scaled by us in one pass
  kSharedImage,    // X shared-memory images of the picture's size, converted and scaled by us
};

struct PresentPathFacts {
  const char* forced;      // the FLARNEX_PRESENT setting ("texture", "surface", "shared") or null
  bool hardwareRenderer;   // a renderer on graphics hardware is there to be had
  bool surfaceUsable;      // the window's pixels are 32-bit 0x..RRGGBB words
  // Whether shared images are to be had; asked only when they would be chosen.
  std::function<bool()> sharedImages;
};

// The environment variable that lets a user choose the path.
constexpr const char* kPresentPathVariable = "FLARNEX_PRESENT";

PresentPath ChoosePresentPath(const PresentPathFacts& facts);
