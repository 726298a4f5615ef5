#include "platform/ddraw/present_path.h"

#include <cstring>

PresentPath ChoosePresentPath(const PresentPathFacts& facts) {
  auto forced = [&](const char* path) { return facts.forced != nullptr && std::strcmp(facts.forced, path) == 0; };
  if (forced("texture")) return PresentPath::kTexture;
  const bool ours = forced("surface") || forced("shared") || !facts.hardwareRenderer;
  if (!ours) return PresentPath::kTexture;
  if (!forced("surface") && facts.sharedImages && facts.sharedImages()) return PresentPath::kSharedImage;
  // Window pixels in another layout are left to the renderer, which converts any of them.
  return facts.surfaceUsable ? PresentPath::kWindowSurface : PresentPath::kTexture;
}
