/*
 * Pins the sine table and the random generator to exact values, because the show's pictures and
 * choices are reproducible only while both stay the same.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "vorpsave/show_logic/random.h"
#include "vorpsave/show_logic/sine.h"

TEST(SineTable, KeyValuesAndTheFifteenEntriesOffByOneFromAnExactTable) {
  SineTable table;
  BuildSineTable(table);
  EXPECT_EQ(table[0], 0);
  EXPECT_EQ(table[256], 46340);
  EXPECT_EQ(table[512], 65535);
  EXPECT_EQ(table[1024], 0);
  EXPECT_EQ(table[1536], -65535);

  std::vector<int> lower, higher;
  for (int i = 0; i < 2048; ++i) {
    // The cast cuts towards zero, so entry 512 is exactly 65536 here while the table has 65535.
    const int exact = static_cast<int>(std::sin(2.0 * std::numbers::pi * i / 2048.0) * 65536.0);
    if (table[i] == exact) continue;
    ASSERT_EQ(std::abs(exact - table[i]), 1) << "entry " << i;
    (table[i] < exact ? lower : higher).push_back(i);
  }
  EXPECT_EQ(lower, (std::vector<int>{512, 740, 814, 913, 969, 1002, 1010, 1175}));
  EXPECT_EQ(higher, (std::vector<int>{1536, 1764, 1838, 1937, 1993, 2026, 2034}));
}

TEST(SineTable, LookupsUseTheLowElevenBits) {
  SineTable table;
  BuildSineTable(table);
  EXPECT_EQ(SineOf(table, 2048 + 256), table[256]);
  EXPECT_EQ(SineOf(table, -1), table[2047]);
  EXPECT_EQ(CosineOf(table, 0), table[512]);
  // 1800 + 512 is 2312, which wraps to entry 264.
  EXPECT_EQ(CosineOf(table, 1800), table[(1800 + 512) & 2047]);
}

TEST(ShowRandom, FollowsTheLinearCongruentialSequence) {
  ShowRandom random;
  random.Seed(1);
  EXPECT_EQ(random.Next(), 41);
  EXPECT_EQ(random.Next(), 18467);
  EXPECT_EQ(random.Next(), 6334);
  EXPECT_EQ(random.Next(), 26500);
  // Calling the object draws the next number and reduces it modulo the argument, here to 69.
  EXPECT_EQ(random(100), 19169 % 100);

  // The state wraps at 32 bits: 0xFFFFFFFF * 214013 + 2531011 leaves 2316998.
  random.Seed(0xFFFFFFFFu);
  // The result comes from bits 16 and up of the new state, here 35.
  EXPECT_EQ(random.Next(), 2316998 >> 16);
}
