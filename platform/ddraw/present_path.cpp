#include "platform/ddraw/present_path.h"

#include <cstring>

PresentPath ChoosePresentPath(const PresentPathFacts& facts) {
  if (facts.forced != nullptr && std::strcmp(facts.forced, "texture") == 0) return PresentPath::kTexture;
  const bool wantSurface =
      (facts.forced != nullptr && std::strcmp(facts.forced, "surface") == 0) || !facts.hardwareRenderer;
  // Window pixels in another layout are left to the renderer, which converts any of them.
  return wantSurface && facts.surfaceUsable ? PresentPath::kWindowSurface : PresentPath::kTexture;
}
