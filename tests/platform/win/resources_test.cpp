/*
 * Checks finding, loading and locking of resources, and loading of strings, against a module that
 * each test fills itself. SetUp makes that module the program's, so calls with a null module
 * handle search it.
 */
#include "platform/win/resources.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override { SetProgramModule(&module_); }
  // Unregisters the module before the fixture that owns it is destroyed, so no pointer to it is
  // left behind.
  void TearDown() override { SetProgramModule(nullptr); }
  ResourceModule module_;
};
}  // namespace

TEST_F(ResourcesTest, FindsByNameWithoutCaseAndByNumberWithinItsType) {
  module_.Add(RT_BITMAP, "EXPLO1", {1, 2, 3});
  // Same name under another type; the sizes 3 and 1 show which of the two was found.
  module_.Add("WAVE", "EXPLO1", {9});
  module_.Add(RT_ICON, MAKEINTRESOURCEA(128), {7, 7});

  HRSRC bitmap = FindResourceA(nullptr, "explo1", RT_BITMAP);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(SizeofResource(nullptr, bitmap), 3u);
  auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, bitmap)));
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(bytes[2], 3);

  HRSRC wave = FindResourceA(nullptr, "EXPLO1", "wave");
  ASSERT_NE(wave, nullptr);
  EXPECT_EQ(SizeofResource(nullptr, wave), 1u);

  EXPECT_NE(FindResourceA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(128), RT_ICON), nullptr);
  EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCEA(128), RT_BITMAP), nullptr);
  EXPECT_EQ(FindResourceA(nullptr, "EXPLO5", RT_BITMAP), nullptr);
  // Null passes through both calls, so a failed find can be chained without a check between the
  // steps.
  EXPECT_EQ(LoadResource(nullptr, nullptr), nullptr);
  EXPECT_EQ(LockResource(nullptr), nullptr);
}

TEST_F(ResourcesTest, FaultsRefuseLoadingOrLocking) {
  module_.Add(RT_BITMAP, "A", {1}).failLoad = true;
  module_.Add(RT_BITMAP, "B", {1}).failLock = true;
  EXPECT_EQ(LoadResource(nullptr, FindResourceA(nullptr, "A", RT_BITMAP)), nullptr);
  HGLOBAL b = LoadResource(nullptr, FindResourceA(nullptr, "B", RT_BITMAP));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(LockResource(b), nullptr);
}

TEST_F(ResourcesTest, LoadStringCutsToTheBuffer) {
  module_.AddString(57344, "Flarnex");
  char buf[5];
  // The size counts the terminating zero: 5 bytes hold 4 characters, and the result is the number
  // copied, not the full 7.
  EXPECT_EQ(LoadStringA(nullptr, 57344, buf, sizeof buf), 4);
  EXPECT_STREQ(buf, "Flar");
  char whole[64];
  EXPECT_EQ(LoadStringA(nullptr, 57344, whole, sizeof whole), 7);
  EXPECT_STREQ(whole, "Flarnex");
  // An unknown string returns 0 and also empties the buffer, which still held the previous text.
  EXPECT_EQ(LoadStringA(nullptr, 1, whole, sizeof whole), 0);
  EXPECT_STREQ(whole, "");
}
