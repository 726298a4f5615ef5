#include <gtest/gtest.h>

#include <string>

#include "platform/ddraw/frame_pace.h"

namespace {

// The first refreshes of a run, one letter each: 'x' where a new frame is shown, '.' where the
// last one stays.
std::string NewFrames(int refreshRate, FramePace pace, int refreshes) {
  const int each = RefreshesPerFrame(refreshRate, pace);
  std::string marks;
  for (int refresh = 0; refresh < refreshes; ++refresh) marks += refresh % each == 0 ? 'x' : '.';
  return marks;
}

TEST(FramePaceTest, TheClassicPaceShowsEachFrameForTheWholeRefreshesNearestTo35ASecond) {
  struct Case {
    int rate;
    FramePace pace;
    const char* frames;  // over 12 refreshes
  } cases[] = {
      {60, FramePace::kClassic, "x.x.x.x.x.x."},   // 30 a second
      {75, FramePace::kClassic, "x.x.x.x.x.x."},   // 37.5
      {120, FramePace::kClassic, "x...x...x..."},  // 30 and 40 are as near: the lower
      {144, FramePace::kClassic, "x...x...x..."},  // 36
      {0, FramePace::kClassic, "x.x.x.x.x.x."},    // not known: as 60
      {-1, FramePace::kClassic, "x.x.x.x.x.x."},
      {30, FramePace::kClassic, "xxxxxxxxxxxx"},   // too slow to halve
      {50, FramePace::kClassic, "x.x.x.x.x.x."},   // 25 rather than 50
      {240, FramePace::kClassic, "x......x...."},  // 34.3
      {60, FramePace::kSmooth, "xxxxxxxxxxxx"},
      {144, FramePace::kSmooth, "xxxxxxxxxxxx"},
      {0, FramePace::kSmooth, "xxxxxxxxxxxx"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(NewFrames(c.rate, c.pace, 12), c.frames)
        << c.rate << " Hz, " << (c.pace == FramePace::kSmooth ? "smooth" : "classic");
  }
}

}  // namespace
