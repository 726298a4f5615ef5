#include <gtest/gtest.h>

#include "platform/ddraw/present_path.h"

namespace {

TEST(PresentPathTest, HardwareKeepsTheTextureSoftwareGoesToTheWindowAndTheUserMayChoose) {
  constexpr PresentPath kTexture = PresentPath::kTexture;
  constexpr PresentPath kSurface = PresentPath::kWindowSurface;
  struct Case {
    const char* forced;
    bool hardware;
    bool usable;
    PresentPath want;
  } cases[] = {
      {nullptr, true, true, kTexture},
      {nullptr, false, true, kSurface},
      {nullptr, false, false, kTexture},  // pixels we do not write: the renderer converts them
      {"", false, true, kSurface},
      {"texture", false, true, kTexture},
      {"surface", true, true, kSurface},
      {"surface", true, false, kTexture},
      {"anything", true, true, kTexture},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(ChoosePresentPath({c.forced, c.hardware, c.usable}), c.want)
        << "forced " << (c.forced ? c.forced : "(unset)") << ", hardware " << c.hardware << ", usable pixels "
        << c.usable;
  }
}

}  // namespace
