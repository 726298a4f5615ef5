/*
 * Runs palette fades on a clock the tests set themselves and compares colours in the DirectDraw
 * palette, in the palette object's own entries and in the frame shown last. A timed fade is
 * started, the clock is moved and UpdateFade is called, which answers TRUE while the fade still
 * runs. The blocking fades do all of that in one call. The log of SetEntries calls tells how often
 * the palette was really written.
 */
#include <gtest/gtest.h>

#include <vector>

#include "display_fixture.h"

namespace {

class Palettes : public DisplayTest {
 protected:
  void SetUp() override {
    InitShowDisplay();
    primary = manager.CreatePrimary(DDSCAPS_FLIP | DDSCAPS_COMPLEX, DDSD_BACKBUFFERCOUNT, 1);
    ASSERT_NE(primary, nullptr);
    BYTE rgb[768];
    // Entry i becomes (200, i, 255). Red and blue start alike everywhere, which keeps the fade
    // sums simple, and green tells one entry from another.
    for (int i = 0; i < 256; ++i) {
      rgb[3 * i] = 200;
      rgb[3 * i + 1] = static_cast<BYTE>(i);
      rgb[3 * i + 2] = 255;
    }
    palette = manager.CreatePalette(rgb, DDPCAPS_8BIT);
    ASSERT_NE(palette, nullptr);
    ASSERT_TRUE(primary->SetPalette(palette));
    display.SetFrameHook([this](const MemoryFrame& frame) {
      shown.assign(frame.entries, frame.entries + 256);
    });
  }
  // The hook writes to shown through this fixture, so it has to be gone before the fixture is.
  void TearDown() override { display.SetFrameHook({}); }

  // Reads back from the DirectDraw palette and not from GetCurrentEntries, so a match proves that
  // the change got through to the device.
  PALETTEENTRY Device(int index) {
    PALETTEENTRY entries[256];
    EXPECT_EQ(palette->GetDDPalette()->GetEntries(0, 0, 256, entries), DD_OK);
    return entries[index];
  }

  CDirPrimary* primary = nullptr;
  CDirPalette* palette = nullptr;
  std::vector<PALETTEENTRY> shown;  // what the display showed last
};

TEST_F(Palettes, ATimedFadeMovesInProportionToTheTimePassed) {
  clock.Set(1000);
  // 64 entries from 10 on are 10 to 73. Halfway, red is 200 - 200 * 500 / 1000 = 100, and entry 74
  // keeps its 200.
  ASSERT_TRUE(palette->StartFadeToColor(10, 64, 0, 0, 0, 1000));
  clock.Advance(500);
  EXPECT_TRUE(palette->UpdateFade());
  EXPECT_EQ(Device(10).peRed, 100);
  EXPECT_EQ(Device(73).peBlue, 128) << "255 + (-127500 / 1000), truncated towards zero";
  EXPECT_EQ(Device(74).peRed, 200) << "outside the range";
  EXPECT_EQ(shown[10].peRed, 100) << "the change shows at once";
  clock.Advance(500);
  // At the full duration the update writes the target itself and answers FALSE, since nothing is
  // left to do.
  EXPECT_FALSE(palette->UpdateFade());
  EXPECT_FALSE(palette->IsFading());
  EXPECT_EQ(Device(10).peRed, 0);
  EXPECT_EQ(Device(73).peBlue, 0);
}

TEST_F(Palettes, ShortRampsTruncateTowardsZero) {
  struct Ramp {
    BYTE from, to;
    DWORD duration;
    std::vector<BYTE> steps;  // at 0, 1, 2 ... ms
  };
  // Falling from 255 in 7 ms, the step at 3 ms is -765 / 7 = -109.28, cut to -109, which gives
  // 146. Rounding down would give 145.
  for (const Ramp& r : {Ramp{0, 255, 3, {0, 85, 170}}, Ramp{255, 0, 7, {255, 219, 183, 146, 110, 73, 37}}}) {
    ASSERT_EQ(palette->SetRangeColor(0, 1, r.from, r.from, r.from), DD_OK);
    // The clock is set before the fade starts, because the fade counts its time from there. At 0
    // ms the start colour must still show.
    clock.Set(0);
    ASSERT_TRUE(palette->StartFadeToColor(0, 1, r.to, r.to, r.to, r.duration));
    for (std::size_t ms = 0; ms < r.steps.size(); ++ms) {
      clock.Set(static_cast<DWORD>(ms));
      ASSERT_TRUE(palette->UpdateFade());
      ASSERT_EQ(Device(0).peGreen, r.steps[ms]) << int(r.from) << " at " << ms << " ms";
    }
    clock.Set(r.duration);
    ASSERT_FALSE(palette->UpdateFade());
    ASSERT_EQ(Device(0).peGreen, r.to);
  }
}

TEST_F(Palettes, UpdateWritesOnlyWhenTheTimeMoved) {
  ASSERT_TRUE(palette->StartFadeToColor(0, 74, 255, 255, 255, 1250));
  clock.Advance(3);
  display.ClearLog();
  EXPECT_TRUE(palette->UpdateFade());
  // No time has passed since the call before, so this one reports a running fade but writes
  // nothing.
  EXPECT_TRUE(palette->UpdateFade());
  EXPECT_EQ(display.Calls("SetEntries").size(), 1u);
}

TEST_F(Palettes, ASecondTimedFadeStartsFromTheFirstOnesEnd) {
  PALETTEENTRY target[256];
  for (PALETTEENTRY& entry : target) entry = {10, 20, 30, 0};
  ASSERT_TRUE(palette->StartFadeToColor(0, 256, 0, 0, 0, 1000));
  clock.Advance(100);
  // Starting the second fade first completes the one under way. At 100 ms red would be 180, but
  // the new fade sets out from 0.
  ASSERT_TRUE(palette->StartFadeToEntries(0, 256, target, 1000));
  EXPECT_EQ(palette->GetCurrentEntries()[5].peRed, 0) << "the first fade's end, 0 ms into the second";
  clock.Advance(500);
  // Half of the way from 0 to (10, 20, 30) is (5, 10, 15); FinishFade then jumps to the full
  // target.
  palette->UpdateFade();
  EXPECT_EQ(Device(5).peRed, 5);
  EXPECT_EQ(Device(5).peBlue, 15);
  palette->FinishFade();
  EXPECT_EQ(Device(5).peGreen, 20);
  EXPECT_FALSE(palette->IsFading());
}

TEST_F(Palettes, ABlockingFadeRunsOnTheClockAndEndsOnItsTarget) {
  // The blocking call returns only when its fade is over, so the clock must move by itself. Steps
  // of 7 ms over 750 ms make about 107 writes, within the loose bounds below.
  clock.SetAutoStep(7);
  display.ClearLog();
  palette->FadeRangeToColor(0, 74, 0, 0, 0, 750);
  EXPECT_EQ(Device(0).peRed, 0);
  EXPECT_EQ(Device(73).peBlue, 0);
  EXPECT_EQ(Device(74).peRed, 200);
  const std::size_t steps = display.Calls("SetEntries").size();
  EXPECT_GT(steps, 50u) << "it went through the colours in between";
  EXPECT_LT(steps, 120u);

  PALETTEENTRY target[256];
  // The flags are not zero, so the check on peFlags shows that the end copies the target entries
  // and not just their colours.
  for (PALETTEENTRY& entry : target) entry = {1, 2, 3, 4};
  palette->FadeRangeToEntries(0, 74, target, 750);
  const PALETTEENTRY end = Device(20);
  EXPECT_EQ(end.peRed, 1);
  EXPECT_EQ(end.peFlags, 4) << "whole entries at the end";
}

TEST_F(Palettes, ABlockingFadeOf10MsOrLessGoesStraightToTheEnd) {
  clock.SetAutoStep(1);
  display.ClearLog();
  palette->FadeRangeToColor(0, 74, 0, 0, 0, 10);
  EXPECT_EQ(display.Calls("SetEntries").size(), 1u);
  EXPECT_EQ(Device(0).peRed, 0);
}

TEST_F(Palettes, RangesPastTheLastEntryAreRefused) {
  const PALETTEENTRY entries[4] = {};
  struct Range {
    int first, count;
  };
  // One range for each way to be wrong: 253 + 4 = 257 runs one past the end, then a negative
  // start, too many entries, a negative count, and a start behind the last entry.
  for (const Range& r : {Range{253, 4}, Range{-1, 2}, Range{0, 257}, Range{10, -1}, Range{256, 1}}) {
    display.ClearLog();
    ASSERT_EQ(palette->SetEntries(r.first, r.count, entries), DDERR_INVALIDPARAMS) << r.first << "+" << r.count;
    ASSERT_EQ(palette->SetRangeColor(r.first, r.count, 1, 2, 3), DDERR_INVALIDPARAMS);
    ASSERT_FALSE(palette->StartFadeToColor(r.first, r.count, 0, 0, 0, 100));
    ASSERT_FALSE(palette->StartFadeToEntries(r.first, r.count, palette->GetCurrentEntries(), 100));
    // The blocking fades return no result, so the empty log and IsFading have to show that they
    // were refused.
    palette->FadeRangeToColor(r.first, r.count, 0, 0, 0, 100);
    palette->FadeRangeToEntries(r.first, r.count, palette->GetCurrentEntries(), 100);
    ASSERT_TRUE(display.Calls("SetEntries").empty());
    ASSERT_FALSE(palette->IsFading());
  }
  EXPECT_EQ(palette->SetRangeColor(252, 4, 1, 2, 3), DD_OK) << "up to entry 255 is fine";
  EXPECT_EQ(Device(255).peRed, 1);
}

TEST_F(Palettes, SetRangeColorWithNoEntriesStillReachesTheDisplay) {
  display.ClearLog();
  EXPECT_EQ(palette->SetRangeColor(5, 0, 1, 2, 3), DD_OK);
  ASSERT_EQ(display.Calls("SetEntries").size(), 1u);
  // A count of 0 is a valid range: the call goes through as flags 0, first entry 5, count 0, and
  // entry 5 keeps its colour.
  EXPECT_EQ(display.Calls("SetEntries")[0].arguments, "0,5,0");
  EXPECT_EQ(palette->GetCurrentEntries()[5].peRed, 200);
}

TEST_F(Palettes, SavedEntriesComeBack) {
  palette->Save();
  ASSERT_EQ(palette->SetRangeColor(0, 256, 0, 0, 0), DD_OK);
  // Restoring must reach both the device and the object's own entries, so one of each is checked.
  palette->RestoreSaved();
  EXPECT_EQ(Device(9).peGreen, 9);
  EXPECT_EQ(palette->GetCurrentEntries()[9].peRed, 200);
}

}  // namespace
