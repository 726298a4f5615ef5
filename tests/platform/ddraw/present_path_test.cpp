/*
 * Runs a table of cases through the choice of how frames reach the window, from a forced name,
 * whether there is hardware, whether the window's pixels are usable and whether shared images can
 * be made. The last of these is passed as a callback, so each case also checks whether the
 * question was put at all.
 */
#include <gtest/gtest.h>

#include "platform/ddraw/present_path.h"

namespace {

TEST(PresentPathTest, HardwareKeepsTheTextureSoftwareGoesToSharedImagesOrTheWindowAndTheUserMayChoose) {
  constexpr PresentPath kTexture = PresentPath::kTexture;
  constexpr PresentPath kSurface = PresentPath::kWindowSurface;
  constexpr PresentPath kShared = PresentPath::kSharedImage;
  struct Case {
    // Null stands for unset; an empty or unknown name chooses as if unset. A forced surface with
    // unusable pixels falls back to the texture without asking for shared images.
    const char* forced;
    bool hardware;
    bool usable;
    bool shared;
    PresentPath want;
    bool sharedAsked;  // making shared images costs a connection: only when they would be chosen
  } cases[] = {
      {nullptr, true, true, true, kTexture, false},
      {nullptr, false, true, true, kShared, true},
      {nullptr, false, true, false, kSurface, true},
      {nullptr, false, false, true, kShared, true},
      {nullptr, false, false, false, kTexture, true},  // pixels we do not write: the renderer converts them
      {"", false, true, false, kSurface, true},
      {"texture", false, true, true, kTexture, false},
      {"surface", true, true, true, kSurface, false},
      {"surface", true, false, true, kTexture, false},
      {"shared", true, true, true, kShared, true},
      {"shared", true, true, false, kSurface, true},  // no shared memory (a remote display)
      {"anything", true, true, true, kTexture, false},
  };
  for (const Case& c : cases) {
    // Set only inside the callback, so it stays false when the choice is settled without it.
    bool asked = false;
    const PresentPath path = ChoosePresentPath({c.forced, c.hardware, c.usable, [&] {
                                                  asked = true;
                                                  return c.shared;
                                                }});
    const std::string name = std::string("forced ") + (c.forced ? c.forced : "(unset)") + ", hardware " +
                             std::to_string(c.hardware) + ", usable pixels " + std::to_string(c.usable) +
                             ", shared images " + std::to_string(c.shared);
    ASSERT_EQ(path, c.want) << name;
    ASSERT_EQ(asked, c.sharedAsked) << name;
  }
}

}  // namespace
