/*
 * Checks the lock count of global memory blocks, what freeing returns, and allocation failures
 * planned in advance. The fixture compares the number of live blocks before and after each test,
 * so a test has to free whatever it allocates.
 */
#include "platform/win/global_memory.h"

#include <gtest/gtest.h>

namespace {

class GlobalMemoryTest : public ::testing::Test {
 protected:
  GlobalMemoryTest() : live(LiveGlobalBlocks()) {}
  ~GlobalMemoryTest() override {
    // A plan left over from a test that stopped early would otherwise fail allocations in the next
    // one.
    ClearGlobalAllocFailures();
    EXPECT_EQ(LiveGlobalBlocks(), live) << "every block freed";
  }
  int live;
};

TEST_F(GlobalMemoryTest, ABlockIsLockedUnlockedAndFreedOnce) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 16);
  ASSERT_NE(block, nullptr);
  auto* bytes = static_cast<BYTE*>(GlobalLock(block));
  ASSERT_NE(bytes, nullptr);
  for (int i = 0; i < 16; ++i) ASSERT_EQ(bytes[i], 0) << "byte " << i;
  bytes[15] = 7;
  EXPECT_EQ(static_cast<BYTE*>(GlobalLock(block)), bytes) << "a second lock, the same bytes";
  // The result tells whether locks remain: two locks go to one, which is true, then to none, which
  // is false.
  EXPECT_TRUE(GlobalUnlock(block)) << "still locked once";
  EXPECT_FALSE(GlobalUnlock(block));
  EXPECT_FALSE(GlobalUnlock(block)) << "not locked any more";
  EXPECT_EQ(GlobalFree(block), nullptr);
  // GlobalFree returns null on success and the handle itself on failure.
  EXPECT_EQ(GlobalFree(block), block) << "freed already";
  EXPECT_EQ(GlobalLock(block), nullptr);
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 0), nullptr) << "no empty blocks";
}

TEST_F(GlobalMemoryTest, PlannedFailuresFallOnTheirCallsOnly) {
  // The numbers count coming calls, 1 being the next.
  FailGlobalAlloc(1);
  FailGlobalAlloc(3);
  const int before = GlobalAllocCount();
  HGLOBAL first = GlobalAlloc(GMEM_MOVEABLE, 4);
  HGLOBAL second = GlobalAlloc(GMEM_MOVEABLE, 4);
  HGLOBAL third = GlobalAlloc(GMEM_MOVEABLE, 4);
  HGLOBAL fourth = GlobalAlloc(GMEM_MOVEABLE, 4);
  EXPECT_EQ(first, nullptr);
  EXPECT_NE(second, nullptr);
  EXPECT_EQ(third, nullptr);
  EXPECT_NE(fourth, nullptr);
  // Failed calls count too: two failures and two blocks make four.
  EXPECT_EQ(GlobalAllocCount() - before, 4);
  FailGlobalAlloc(1);
  ClearGlobalAllocFailures();
  HGLOBAL fifth = GlobalAlloc(GMEM_MOVEABLE, 4);
  EXPECT_NE(fifth, nullptr) << "a cleared plan fails nothing";
  for (HGLOBAL block : {second, fourth, fifth}) GlobalFree(block);
}

}  // namespace
