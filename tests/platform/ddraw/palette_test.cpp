/*
 * Checks the bounds and indexing of palette entries, and the conversion of 8 bit rows to 32 bit
 * pixels through a palette. PaletteTest adds a palette with known entries to the display of
 * DisplayTest, and its cases compare what they read back with start_. The conversion test needs no
 * display: it builds a table from entries and then converts rows with it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "ddraw_fixture.h"
#include "platform/ddraw/palette_table.h"

namespace {

class PaletteTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    for (int i = 0; i < 256; ++i) {
      // Red is the index and green its reverse, so an entry read from the wrong slot is noticed.
      start_[i] = {static_cast<BYTE>(i), static_cast<BYTE>(255 - i), 7, 0};
    }
    ASSERT_EQ(dd_->CreatePalette(DDPCAPS_8BIT, start_, &palette_, nullptr), DD_OK);
  }

  PALETTEENTRY start_[256];
  LPDIRECTDRAWPALETTE palette_ = nullptr;
};

TEST_F(PaletteTest, RangesPastTheLastEntryAreRefusedAndChangeNothing) {
  struct Case {
    DWORD first, count;
    HRESULT expected;
  };
  // An empty range right behind the last entry, 256+0, is valid; 250+10 ends at 260 and is refused
  // whole.
  const Case cases[] = {
      {0, 256, DD_OK},         {255, 1, DD_OK},           {256, 0, DD_OK},
      {250, 10, DDERR_INVALIDPARAMS}, {256, 1, DDERR_INVALIDPARAMS}, {0, 257, DDERR_INVALIDPARAMS},
      {0xFFFFFFFFu, 2, DDERR_INVALIDPARAMS},  // first + count wraps around to 1
  };
  PALETTEENTRY white[256];
  std::memset(white, 0xFF, sizeof white);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << "+" << c.count);
    PALETTEENTRY read[256];
    ASSERT_EQ(palette_->GetEntries(0, c.first, c.count, read), c.expected);
    ASSERT_EQ(palette_->SetEntries(0, c.first, c.count, white), c.expected);
    PALETTEENTRY now[256];
    ASSERT_EQ(palette_->GetEntries(0, 0, 256, now), DD_OK);
    // White differs from every entry of start_, so even a partly written range, such as 250 to 255
    // of 250+10, would show here.
    if (c.expected != DD_OK) {
      ASSERT_EQ(std::memcmp(now, start_, sizeof now), 0);
    }
    // Puts the entries back, as the next case compares with start_ again.
    ASSERT_EQ(palette_->SetEntries(0, 0, 256, start_), DD_OK);
  }
}

TEST_F(PaletteTest, EntriesAreWrittenFromTheFirstIndexOn) {
  const PALETTEENTRY two[2] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
  ASSERT_EQ(palette_->SetEntries(0, 254, 2, two), DD_OK);
  PALETTEENTRY read[3];
  // Reads from one before the written pair: read[0] is the untouched entry 253, and read[1] is
  // entry 254 with its flags byte kept.
  ASSERT_EQ(palette_->GetEntries(0, 253, 3, read), DD_OK);
  EXPECT_EQ(read[0].peRed, 253);
  EXPECT_EQ(read[1].peFlags, 4);
  EXPECT_EQ(read[2].peBlue, 7);
  EXPECT_EQ(palette_->SetEntries(0, 0, 1, nullptr), DDERR_INVALIDPARAMS);
  LPDIRECTDRAWPALETTE fourBit = nullptr;
  EXPECT_EQ(dd_->CreatePalette(0, start_, &fourBit, nullptr), DDERR_UNSUPPORTED);
}

TEST(ArgbConversionTest, EveryIndexBecomesItsEntryAcrossPitchedRows) {
  PALETTEENTRY entries[256] = {};
  entries[1] = {0x12, 0x34, 0x56, 0x99};
  entries[255] = {0xFF, 0x00, 0x80, 0};
  ArgbTable table;
  BuildArgbTable(entries, table);
  EXPECT_EQ(table[0], 0xFF000000u);
  EXPECT_EQ(table[1], 0xFF123456u) << "the flags byte is not shown";

  // Two rows of three indices, five bytes apart; the target rows are four pixels apart.
  const BYTE source[] = {1, 255, 0, 9, 9, 255, 1, 1, 9, 9};
  std::uint32_t target[8];
  // The marker stays in the fourth pixel of each target row, which shows that nothing is written
  // past the width.
  std::fill(std::begin(target), std::end(target), 0xDEADBEEFu);
  ConvertToArgb(source, 5, 3, 2, table, target, 4 * sizeof(std::uint32_t));
  const std::uint32_t expected[8] = {0xFF123456u, 0xFFFF0080u, 0xFF000000u, 0xDEADBEEFu,
                                     0xFFFF0080u, 0xFF123456u, 0xFF123456u, 0xDEADBEEFu};
  EXPECT_TRUE(std::equal(std::begin(target), std::end(target), std::begin(expected)));
}

}  // namespace
