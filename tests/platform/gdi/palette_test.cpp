/*
 * Checks how logical palettes are made, read and realised into the 256-entry system palette of the
 * palette display. Entries 0..9 and 246..255 of that palette hold reserved colours, and the 236
 * between them are handed out as palettes are realised. Most tests realise one or more palettes,
 * then either read the system entries back or draw a picture and look at which entry each pixel
 * landed on. What a palette took stays taken after its context is released, so the order in which
 * palettes are realised and deleted decides the results.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gdi_fixture.h"
#include "platform/gdi/palette.h"
#include "platform/gdi/window_dc.h"

namespace {

class PaletteTest : public GdiTest {
 protected:
  // Runs after GdiTest's constructor, which has just chosen true colour.
  PaletteTest() { SetDisplayDevice(DisplayDevice::kPalette256); }

  std::vector<PALETTEENTRY> System() {
    std::vector<PALETTEENTRY> entries(256);
    HDC dc = GetDC(nullptr);
    GetSystemPaletteEntries(dc, 0, 256, entries.data());
    ReleaseDC(nullptr, dc);
    return entries;
  }
  // Returns how many system entries changed. The old palette is selected back but not realised, so
  // the entries just taken stay as they are.
  UINT Realize(HPALETTE palette, BOOL background = FALSE) {
    HDC dc = GetDC(nullptr);
    HPALETTE old = SelectPalette(dc, palette, background);
    const UINT changed = RealizePalette(dc);
    SelectPalette(dc, old, FALSE);
    ReleaseDC(nullptr, dc);
    return changed;
  }
  // What a program does to empty the system palette: realise 256 black entries of its own, put
  // the old palette back and delete the black one, which frees every entry it took.
  void EmptySystemPalette() {
    // PC_NOCOLLAPSE makes each entry claim a system entry of its own. Without it the blacks would
    // all be matched to a black already there and nothing would be taken.
    PaletteRecord black(256, PC_NOCOLLAPSE);
    for (int i = 0; i < 256; ++i) black.Entries()[i] = {0, 0, 0, PC_NOCOLLAPSE};
    HPALETTE palette = CreatePalette(&black.header);
    Realize(palette);
    DeleteObject(palette);
  }
  // The reserved colours from the system palette at both ends, the given colours marked
  // PC_RESERVED in between.
  HPALETTE IdentityPalette() {
    // Entries 10..245 keep the record's own colours, and PC_RESERVED keeps them from being matched
    // to existing ones. The copies at both ends replace the flag as well as the colour, so those
    // entries can match the reserved colours already in place.
    PaletteRecord record(256, PC_RESERVED);
    const std::vector<PALETTEENTRY> system = System();
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 246, 247, 248, 249, 250, 251, 252, 253, 254, 255})
      record.Entries()[i] = system[i];
    return CreatePalette(&record.header);
  }
  // The system entry each pixel value lands on when a 256 x 1 picture of the values 0..255 is
  // drawn through the palette with palette indices.
  std::vector<int> Landing(HPALETTE palette, BOOL background = FALSE) {
    // One screen pixel for each pixel value. The screen keeps this size after the call.
    GetMemoryScreen().Reset(256, 1);
    Picture p = MakePicture(256, 1, true, [](int x, int) { return static_cast<BYTE>(x); });
    // The picture's table now holds palette indices instead of colours, as DIB_PAL_COLORS expects,
    // so pixel value v means entry v of the selected palette.
    UsePaletteIndices(p);
    HDC dc = GetDC(nullptr);
    SelectPalette(dc, palette, background);
    // Realising gives the palette's entries their places in the system palette, so it has to come
    // before the drawing.
    RealizePalette(dc);
    StretchDIBits(dc, 0, 0, 256, 1, 0, 0, 256, 1, p.bits.data(), p.Info(), DIB_PAL_COLORS, SRCCOPY);
    ReleaseDC(nullptr, dc);
    std::vector<int> landed;
    for (int x = 0; x < 256; ++x) landed.push_back(GetMemoryScreen().SystemIndex(x, 0));
    return landed;
  }
  static std::vector<int> Identity() {
    std::vector<int> all;
    for (int i = 0; i < 256; ++i) all.push_back(i);
    return all;
  }
};

TEST_F(PaletteTest, OnlyWholeRecordsMakeAPalette) {
  struct Case {
    const char* what;
    PaletteRecord record;
    bool made;
  };
  // PaletteRecord fills at most 256 entries, so the 257 case only claims one more in its header.
  // The last case has a valid count and fails on its version alone.
  const Case cases[] = {
      {"one entry", PaletteRecord(1), true},
      {"256 entries", PaletteRecord(256), true},
      {"no entries", PaletteRecord(0), false},
      {"257 entries", PaletteRecord(257), false},
      {"another version", PaletteRecord(16, 0, 0x200), false},
  };
  for (const Case& c : cases) {
    HPALETTE palette = CreatePalette(&c.record.header);
    ASSERT_EQ(palette != nullptr, c.made) << c.what;
    if (palette) DeleteObject(palette);
  }
  EXPECT_EQ(CreatePalette(nullptr), nullptr);
}

TEST_F(PaletteTest, EntriesAreReadWithinThePaletteOnly) {
  PaletteRecord record(16);
  HPALETTE palette = CreatePalette(&record.header);
  PALETTEENTRY read[20] = {};
  EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), 16u) << "no buffer: the size";
  // Entries 12..15 are all that is left of the 8 asked for. read[0] is then entry 12, whose red is
  // 12, and read[4] keeps its initial zero.
  EXPECT_EQ(GetPaletteEntries(palette, 12, 8, read), 4u) << "clipped at the end";
  EXPECT_EQ(read[0].peRed, 12);
  EXPECT_EQ(read[4].peRed, 0) << "nothing written past what was copied";
  EXPECT_EQ(GetPaletteEntries(palette, 16, 1, read), 0u);
  EXPECT_TRUE(DeleteObject(palette));
  EXPECT_EQ(GetPaletteEntries(palette, 0, 1, read), 0u) << "a deleted palette answers nothing";
  EXPECT_FALSE(DeleteObject(palette));
  EXPECT_FALSE(DeleteObject(GetStockObject(DEFAULT_PALETTE))) << "the stock palette stays";
}

TEST_F(PaletteTest, AFreshPaletteDisplayHoldsTheReservedColoursAtBothEnds) {
  const std::vector<PALETTEENTRY> system = System();
  PALETTEENTRY stock[20];
  ASSERT_EQ(GetPaletteEntries(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), 0, 20, stock), 20u);
  for (int i = 0; i < 256; ++i) {
    // The stock palette's 20 entries are split between the two ends: system entry 246 is stock
    // entry 10, and 255 is stock entry 19.
    const PALETTEENTRY expected = i < 10 ? stock[i] : i >= 246 ? stock[i - 236] : PALETTEENTRY{0, 0, 0, 0};
    ASSERT_TRUE(system[i].peRed == expected.peRed && system[i].peGreen == expected.peGreen &&
                system[i].peBlue == expected.peBlue)
        << "entry " << i;
  }
  EXPECT_EQ(system[255].peRed + system[255].peGreen + system[255].peBlue, 3 * 255) << "the last one is white";
}

TEST_F(PaletteTest, TheTrueColourDisplayHasNoSystemPaletteToRealiseInto) {
  SetDisplayDevice(DisplayDevice::kTrueColour);
  PaletteRecord record(256, PC_RESERVED);
  HPALETTE palette = CreatePalette(&record.header);
  PALETTEENTRY entries[4] = {};
  HDC dc = GetDC(nullptr);
  EXPECT_EQ(GetSystemPaletteEntries(dc, 0, 4, entries), 0u);
  SelectPalette(dc, palette, FALSE);
  EXPECT_EQ(RealizePalette(dc), 0u);
  ReleaseDC(nullptr, dc);
  // The context was released just above, so the error is told apart from the plain 0 of a display
  // that has nothing to realise into.
  EXPECT_EQ(RealizePalette(dc), GDI_ERROR) << "a context given back";
  DeleteObject(palette);
}

TEST_F(PaletteTest, AnIdentityPaletteRealisedAfterEmptyingLandsIndexForIndex) {
  // Leaves 10..245 free, so the palette's 236 own colours fill them in order from 10 and each
  // index meets its own number.
  EmptySystemPalette();
  HPALETTE palette = IdentityPalette();
  EXPECT_EQ(Landing(palette), Identity());
  const std::vector<PALETTEENTRY> system = System();
  PALETTEENTRY own[256];
  GetPaletteEntries(palette, 0, 256, own);
  for (int i = 10; i < 246; ++i) ASSERT_EQ(system[i].peRed, own[i].peRed) << "entry " << i;
  DeleteObject(palette);
}

TEST_F(PaletteTest, WithoutEmptyingItTheIdentityPaletteGetsTheNextFreeEntries) {
  // Another palette holds the first 20 free entries (10..29) and stays alive.
  PaletteRecord other(20, PC_RESERVED);
  HPALETTE holder = CreatePalette(&other.header);
  // Its 20 colours take 10..29, which leaves 216 free entries for the 236 that the next palette
  // wants.
  EXPECT_EQ(Realize(holder), 20u);
  HPALETTE palette = IdentityPalette();
  std::vector<int> expected = Identity();
  // Entry 10 lands on 30 and entry 225 on 245. After that nothing is free, so 226 takes over 10
  // and 245 takes over 29.
  for (int i = 10; i < 226; ++i) expected[i] = i + 20;   // the free entries 30..245 first
  for (int i = 226; i < 246; ++i) expected[i] = i - 216;  // then the other palette's 10..29
  EXPECT_EQ(Landing(palette), expected);
  // Emptying first puts it back in order.
  EmptySystemPalette();
  EXPECT_EQ(Landing(palette), Identity());
  DeleteObject(palette);
  DeleteObject(holder);
}

TEST_F(PaletteTest, ABackgroundPaletteTakesOnlyFreeEntriesAndMatchesTheRest) {
  // 236 is 256 less the 20 reserved colours, so this palette leaves no entry free.
  PaletteRecord all(236, PC_RESERVED);
  HPALETTE holder = CreatePalette(&all.header);
  Realize(holder);
  const std::vector<PALETTEENTRY> before = System();
  PaletteRecord record(8, PC_RESERVED);
  // PC_RESERVED asks for a separate entry for each of the eight whites, which a background palette
  // cannot get when none is free.
  for (int i = 0; i < 8; ++i) record.Entries()[i] = {255, 255, 255, PC_RESERVED};
  HPALETTE background = CreatePalette(&record.header);
  EXPECT_EQ(Realize(background, TRUE), 0u);
  const std::vector<PALETTEENTRY> after = System();
  for (int i = 0; i < 256; ++i) ASSERT_EQ(after[i].peRed, before[i].peRed) << "entry " << i;
  // With nothing free, white goes to the reserved white.
  EXPECT_EQ(Landing(background, TRUE)[0], 255);
  DeleteObject(background);
  DeleteObject(holder);
}

TEST_F(PaletteTest, AnExplicitEntryShowsTheSystemEntryItNames) {
  PaletteRecord record(2);
  // With PC_EXPLICIT the entry's low word is a system index, not a colour: red is its low byte and
  // green its high byte, so {250, 0, 0} names entry 250.
  record.Entries()[1] = {250, 0, 0, PC_EXPLICIT};
  HPALETTE palette = CreatePalette(&record.header);
  EXPECT_EQ(Landing(palette)[1], 250);
  EXPECT_EQ(System()[250].peRed, 0) << "the system entry keeps its colour";
  DeleteObject(palette);
}

TEST_F(PaletteTest, DeletingASelectedPaletteLeavesTheStockOneSelected) {
  PaletteRecord record(256, PC_RESERVED);
  HPALETTE palette = CreatePalette(&record.header);
  HDC dc = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  EXPECT_EQ(SelectPalette(dc, palette, FALSE), GetStockObject(DEFAULT_PALETTE));
  RealizePalette(dc);
  EXPECT_TRUE(DeleteObject(palette));
  // SelectPalette returns what was selected before. The deleted palette was the last one selected
  // here, so getting the stock one back shows that the deletion replaced it in the context.
  EXPECT_EQ(SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE),
            GetStockObject(DEFAULT_PALETTE));
  EXPECT_EQ(RealizePalette(dc), 0u) << "the stock palette's colours are the reserved ones";
  DeleteDC(dc);
}

}  // namespace
