/*
 * Checks the conversions from percentages to the device's units, and volume back again, against
 * fixed numbers. The fixture fills the volume table before each test, as no sound manager is
 * created here. Percentages past either end must give the same result as the end itself.
 */
#include "dsndmgr/scales.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct Pair {
  int in;
  int out;
};

class ScalesTest : public ::testing::Test {
 protected:
  void SetUp() override { FillVolumeTable(); }
};

}  // namespace

TEST_F(ScalesTest, VolumeEntries) {
  // Each halving of the percentage costs 1000, with the fraction cut off: 25 gives -2000 and 33
  // gives -1599. Zero has no logarithm, so it is pinned to -10000.
  const Pair entries[] = {{0, -10000}, {1, -6643}, {2, -5643}, {5, -4321},  {10, -3321},
                          {20, -2321}, {25, -2000}, {33, -1599}, {40, -1321}, {50, -1000},
                          {60, -736},  {75, -415},  {80, -321},  {90, -152},  {95, -74},
                          {99, -14},   {100, 0}};
  for (const Pair& e : entries) {
    ASSERT_EQ(PercentToHundredthsDb(e.in), e.out) << "percent " << e.in;
    ASSERT_EQ(VolumeTableLevel(e.in), e.out) << "percent " << e.in;
  }
}

TEST_F(ScalesTest, ReadBacksSeeWholeDecibels) {
  // The fraction of a decibel is dropped before converting back: 49 gives -1029, read as -10 dB
  // and so 50; 99 gives -14, read as 0 dB and so 100.
  const Pair readBacks[] = {{1, 1},   {5, 5},   {10, 10}, {25, 25},
                            {49, 50}, {50, 50}, {75, 75}, {99, 100}};
  for (const Pair& r : readBacks) {
    ASSERT_EQ(HundredthsDbToPercent(PercentToHundredthsDb(r.in)), r.out) << "percent " << r.in;
  }
  EXPECT_EQ(HundredthsDbToPercent(0), 100);
  EXPECT_EQ(HundredthsDbToPercent(-10000), 0);
}

TEST_F(ScalesTest, PanValuesAreSymmetric) {
  // A pan has the size of the volume for what remains to 100: 40 gives 736 because volume 60 is
  // -736.
  const Pair pans[] = {{-100, -10000}, {-90, -3321}, {-50, -1000}, {-40, -736}, {-1, -14}, {0, 0},
                       {1, 14},        {40, 736},    {50, 1000},   {90, 3321},  {100, 10000}};
  for (const Pair& p : pans) ASSERT_EQ(PanFromPercent(p.in), p.out) << "percent " << p.in;
  for (int p = 0; p <= 100; ++p) ASSERT_EQ(PanFromPercent(-p), -PanFromPercent(p)) << p;
}

TEST_F(ScalesTest, PercentagesPastTheEndsCountAsTheEnds) {
  const Pair volumes[] = {{-1, -10000}, {INT_MIN, -10000}, {101, 0}, {INT_MAX, 0}};
  for (const Pair& v : volumes) ASSERT_EQ(VolumeTableLevel(v.in), v.out) << "percent " << v.in;
  const Pair pans[] = {{-101, -10000}, {INT_MIN, -10000}, {101, 10000}, {INT_MAX, 10000}};
  for (const Pair& p : pans) ASSERT_EQ(PanFromPercent(p.in), p.out) << "percent " << p.in;
}

TEST_F(ScalesTest, FrequenciesFor22050StayWithinTheDeviceRange) {
  // The change is truncated before it is added: -99 takes 21829 (from 21829.5) off 22050 and
  // leaves 221. For 97401 the product with 22050 no longer fits in a 32-bit int, and the result
  // must still be the upper limit.
  const struct {
    int pitch;
    DWORD hz;
  } cases[] = {{0, 22050},     {100, 44100},  {-50, 11025},   {-99, 221},  {-100, 101},
               {-200, 101},    {400, 99999},  {353, 99886},   {-1, 21830}, {INT_MAX, 99999},
               {INT_MIN, 101}, {97401, 99999}};
  for (const auto& c : cases) ASSERT_EQ(FrequencyFromPitch(22050, c.pitch), c.hz) << c.pitch;
}
