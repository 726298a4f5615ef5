#include "platform/win/clock.h"

#include <gtest/gtest.h>

TEST(ManualClock, MovesOnlyWhenToldAndNestsOverTheRealClock) {
  {
    ManualClock clock(1000);
    EXPECT_EQ(timeGetTime(), 1000u);
    EXPECT_EQ(timeGetTime(), 1000u);
    clock.Advance(16);
    EXPECT_EQ(timeGetTime(), 1016u);
    {
      ManualClock inner(5);
      EXPECT_EQ(timeGetTime(), 5u);
    }
    EXPECT_EQ(timeGetTime(), 1016u);
    clock.SetAutoStep(3);
    // The step is added before the value is returned: 1016 + 3 = 1019.
    EXPECT_EQ(timeGetTime(), 1019u);
    EXPECT_EQ(timeGetTime(), 1022u);
  }
  // Back on the monotonic clock: it never runs backwards.
  const DWORD a = timeGetTime();
  const DWORD b = timeGetTime();
  EXPECT_LE(static_cast<DWORD>(b - a), 1000u);
}

TEST(ManualClock, WrapsAt32Bits) {
  ManualClock clock(0xFFFFFFF0u);
  // 0xFFFFFFF0 + 0x20 is 0x100000010, of which the low 32 bits remain.
  clock.Advance(0x20);
  EXPECT_EQ(timeGetTime(), 0x10u);
}

TEST(HeldClock, StandsStillAndGoesOnFromWhereItStood) {
  ManualClock clock(1000);
  HoldClock(true);
  clock.Advance(500);
  EXPECT_EQ(timeGetTime(), 1000u);
  HoldClock(true);  // held already: no second hold
  clock.Advance(250);
  HoldClock(false);
  EXPECT_EQ(timeGetTime(), 1000u);
  clock.Advance(16);
  EXPECT_EQ(timeGetTime(), 1016u);
  HoldClock(true);
  clock.Advance(100);
  HoldClock(false);
  clock.Advance(4);
  EXPECT_EQ(timeGetTime(), 1020u);
  {
    // Another clock starts with nothing lost, and the lost time is this one's again after it.
    ManualClock inner(5);
    EXPECT_EQ(timeGetTime(), 5u);
  }
  EXPECT_EQ(timeGetTime(), 1020u);
}
