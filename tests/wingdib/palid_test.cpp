// Palettes: the three colour layouts, the identity step on a palette display, colours from BMP and
// PCX files and from the system palette.
#include "wingdib/palid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/exceptions.h"
#include "platform/gdi/call_log.h"
#include "platform/gdi/palette.h"
#include "platform/gdi/window_dc.h"
#include "tests/support/dib_setups.h"
#include "tests/support/picture_files.h"

namespace {

// The count is checked with EXPECT because ASSERT can only be used in functions that return void.
// A palette must have been built before it is passed in.
std::vector<PALETTEENTRY> Entries(const CPalId& palette) {
  std::vector<PALETTEENTRY> entries(256);
  EXPECT_EQ(palette.GetPaletteEntries(0, 256, entries.data()), 256u);
  return entries;
}

// A snapshot at the time of the call: palettes realised later do not change a result already
// taken, so two snapshots can be compared.
std::vector<PALETTEENTRY> SystemEntries() {
  std::vector<PALETTEENTRY> entries(256);
  const HDC screen = GetDC(nullptr);
  GetSystemPaletteEntries(screen, 0, 256, entries.data());
  ReleaseDC(nullptr, screen);
  return entries;
}

// Flags count as well, so an entry with PC_RESERVED differs from the same colour without it.
bool Same(const PALETTEENTRY& a, const PALETTEENTRY& b) {
  return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue && a.peFlags == b.peFlags;
}

// TestQuads' colour i with flags.
PALETTEENTRY TestColour(int i, BYTE flags) {
  // The three parts are made to differ, so swapped channels show: entry 200 is red 200, green 55,
  // blue 100.
  return PALETTEENTRY{static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i / 2), flags};
}

// Keeps the order of the log, with the names only.
std::vector<std::string> Operations() {
  std::vector<std::string> operations;
  for (const GdiCall& call : GdiCallLog()) operations.push_back(call.operation);
  return operations;
}

class PalIdTest : public DibSetupTest {
 protected:
  // Goes by the setup the test was started with, not by the device's present state.
  bool PaletteDisplay() const { return GetParam().device == DisplayDevice::kPalette256; }
};
const std::vector<DibSetup> DisplayKinds() {
  return {{DisplayDevice::kTrueColour, false, false}, {DisplayDevice::kPalette256, false, false}};
}
FLARNEX_DIB_SETUPS(PalIdTest, DisplayKinds);

TEST_P(PalIdTest, TheThreeLayoutsMakeOnePaletteOfExactlyTheColoursWithoutIdentity) {
  const std::vector<BYTE> quads = TestQuads();
  std::vector<BYTE> rgb, bgr;
  for (int i = 0; i < 256; ++i) {
    // A quad holds blue, green, red and an unused byte, so offsets 2, 1, 0 give the RGB layout and
    // 0, 1, 2 the BGR one. Both leave out the fourth byte, three bytes to a colour.
    rgb.insert(rgb.end(), {quads[4 * i + 2], quads[4 * i + 1], quads[4 * i]});
    bgr.insert(bgr.end(), {quads[4 * i], quads[4 * i + 1], quads[4 * i + 2]});
  }
  // Taken before the three builds to show that, without identity, none of them changes the system
  // palette.
  const std::vector<PALETTEENTRY> before = SystemEntries();
  CPalId fromRGB, fromQuads, fromBGR;
  fromRGB.CreateFromRGB(rgb.data(), FALSE);
  fromQuads.CreateFromRGBQuads(quads.data(), FALSE);
  fromBGR.CreateFromBGR(bgr.data(), FALSE);
  for (CPalId* palette : {&fromRGB, &fromQuads, &fromBGR}) {
    ASSERT_TRUE(palette->IsCreated());
    const std::vector<PALETTEENTRY> entries = Entries(*palette);
    // The flags stay 0 on a palette display too, because PC_RESERVED is set only in an identity
    // build.
    for (int i = 0; i < 256; ++i) ASSERT_TRUE(Same(entries[i], TestColour(i, 0))) << "entry " << i;
  }
  EXPECT_TRUE(GdiCalls("GetSystemPaletteEntries").empty());
  const std::vector<PALETTEENTRY> after = SystemEntries();
  for (int i = 0; i < 256; ++i) ASSERT_TRUE(Same(before[i], after[i])) << "system entry " << i;
}

TEST_P(PalIdTest, IdentityTakesTheReservedColoursOnlyOnAPaletteDisplay) {
  const std::vector<BYTE> quads = TestQuads();
  // Build and Create must treat identity alike, so the same checks run through a pointer to each.
  for (auto build : {&CPalId::BuildFromRGBQuads, &CPalId::CreateFromRGBQuads}) {
    // Cleared in each pass; otherwise a RealizePalette left by the first build would satisfy the
    // check for the second.
    ClearGdiCallLog();
    CPalId palette;
    (palette.*build)(quads.data(), TRUE);
    const std::vector<PALETTEENTRY> entries = Entries(palette);
    const std::vector<PALETTEENTRY> system = SystemEntries();
    for (int i = 0; i < 256; ++i) {
      // The system keeps the first ten and the last ten entries, 0 to 9 and 246 to 255, which
      // leaves 236 for the palette's own colours.
      const bool reserved = i < 10 || i >= 246;
      // PC_RESERVED on the middle entries keeps GDI from matching other colours to them. On a true
      // colour display identity has no effect, and all 256 colours come through with flags 0.
      if (PaletteDisplay() && reserved)
        ASSERT_TRUE(Same(entries[i], system[i])) << "entry " << i;
      else
        ASSERT_TRUE(Same(entries[i], TestColour(i, PaletteDisplay() ? PC_RESERVED : 0))) << "entry " << i;
    }
    // The system palette was emptied (a black palette realised on the screen) before the build.
    const std::vector<std::string> operations = Operations();
    // A build that empties the system palette has to realise one, so the call appears in the log
    // exactly when the display has a palette.
    const auto realised = std::find(operations.begin(), operations.end(), "RealizePalette");
    ASSERT_EQ(realised != operations.end(), PaletteDisplay());
  }
}

TEST(PalIdIdentityTest, AnIdentityPaletteLandsIndexForIndexOnThePaletteDisplay) {
  // Runs on the palette display alone, as the test is about where colours land in a system
  // palette.
  DibEnvironment environment({DisplayDevice::kPalette256, false, false});
  CPalId other;  // a palette realised earlier takes free entries of its own
  // One grey, 77 in each part, for all 256 entries, so what this palette leaves behind is easy to
  // tell from the test colours.
  std::vector<BYTE> quads(1024, 77);
  other.BuildFromRGBQuads(quads.data(), FALSE);
  const HDC screen = GetDC(nullptr);
  SelectPalette(screen, other, FALSE);
  RealizePalette(screen);

  CPalId palette;
  // The temporary vector is gone after this statement, so the palette has to hold its own copy of
  // the colours by the time it is realised.
  palette.BuildFromRGBQuads(TestQuads().data(), TRUE);
  SelectPalette(screen, palette, FALSE);
  RealizePalette(screen);
  const std::vector<PALETTEENTRY> system = SystemEntries();
  // Entries 0 to 9 and 246 to 255 belong to the system and never take the test colours. Flags are
  // left out of the comparison, since only the colour at each index matters.
  for (int i = 10; i < 246; ++i) {
    const PALETTEENTRY want = TestColour(i, 0);
    ASSERT_TRUE(system[i].peRed == want.peRed && system[i].peGreen == want.peGreen && system[i].peBlue == want.peBlue)
        << "system entry " << i;
  }
  ReleaseDC(nullptr, screen);
}

TEST_P(PalIdTest, GetColoursGivesBlueGreenRedAndNothingBeforeABuild) {
  CPalId palette;
  RGBQUAD colours[256];
  // A marker: with no palette built, GetColours must leave the caller's array as it was and not
  // clear it.
  colours[3] = RGBQUAD{9, 9, 9, 9};
  palette.GetColours(colours);
  EXPECT_EQ(colours[3].rgbBlue, 9);

  std::vector<BYTE> rgb(768, 0);
  // Colour 3 starts at byte 3 * 3 = 9 of the packed triples, red first. GetColours hands it back
  // as blue 50, green 100, red 200, with the reserved byte at 0.
  rgb[9] = 200;
  rgb[10] = 100;
  rgb[11] = 50;
  palette.BuildFromRGB(rgb.data(), FALSE);
  palette.GetColours(colours);
  EXPECT_EQ((std::vector<int>{colours[3].rgbBlue, colours[3].rgbGreen, colours[3].rgbRed, colours[3].rgbReserved}),
            (std::vector<int>{50, 100, 200, 0}));
}

TEST_P(PalIdTest, ReleaseLetsThePaletteBeBuiltAgain) {
  CPalId palette;
  palette.Release();  // nothing held: only the flag
  EXPECT_FALSE(palette.IsCreated());
  BuildTestPalette(palette);
  // The name has to be taken now, because the handle is null after the release and could no longer
  // be compared with the argument of DeleteObject.
  const std::string first = GdiHandleName(palette.GetSafeHandle());
  palette.ReleasePalette();
  EXPECT_FALSE(palette.IsCreated());
  EXPECT_EQ(palette.GetSafeHandle(), nullptr);
  EXPECT_EQ(GdiCalls("DeleteObject").back().arguments, first);
  BuildTestPalette(palette);
  EXPECT_TRUE(palette.IsReady());
}

TEST_P(PalIdTest, BuildFromSystemTakesTheSystemPalette) {
  CPalId palette;
  palette.CreateFromSystem(FALSE);
  ASSERT_TRUE(palette.IsCreated());
  const std::vector<PALETTEENTRY> entries = Entries(palette);
  const std::vector<PALETTEENTRY> system = SystemEntries();
  // Both ends of the two reserved ranges and one entry from the middle.
  for (int i : {0, 9, 100, 246, 255}) {
    PALETTEENTRY want = system[i];
    // Without identity the built palette carries no flags, so those of the system entry are
    // dropped before comparing.
    want.peFlags = 0;
    ASSERT_TRUE(Same(entries[i], want)) << "entry " << i;
  }
}

TEST_P(PalIdTest, FileColoursComeFromTheBmpTableAndThePcxEnd) {
  ScratchFolder folder;
  std::vector<BYTE> bmp = MakeBmp(4, 1, std::vector<BYTE>(4, 0));
  std::vector<BYTE> pcx = MakePcx(2, 1, 2, {1, 2});
  for (int i = 0; i < 256; ++i) {
    const PALETTEENTRY c = TestColour(i, 0);
    // A BMP's colour table follows the 14-byte file header and the 40-byte info header, hence 54.
    // Its entries are four bytes each, blue first.
    bmp[54 + 4 * i] = c.peBlue;
    bmp[54 + 4 * i + 1] = c.peGreen;
    bmp[54 + 4 * i + 2] = c.peRed;
    // A PCX keeps its 256 colours in the last 768 bytes, red first, so the place is counted from
    // the end of the file. Colour 200 starts 600 bytes into them.
    const size_t at = pcx.size() - 768 + 3 * static_cast<size_t>(i);
    pcx[at] = c.peRed;
    pcx[at + 1] = c.peGreen;
    pcx[at + 2] = c.peBlue;
  }
  const std::string bmpPath = folder.Write("colours.bmp", bmp);
  const std::string pcxPath = folder.Write("colours.pcx", pcx);
  for (auto [path, type] : {std::pair{bmpPath, DIB_SOURCE_BMP}, {pcxPath, DIB_SOURCE_PCX}}) {
    CPalId palette;
    palette.CreateFromFile(path.c_str(), type, FALSE);
    ASSERT_TRUE(palette.IsCreated()) << path;
    ASSERT_TRUE(Same(Entries(palette)[200], TestColour(200, 0))) << path;
  }
  CPalId untouched;
  // The file is a good one; it is the source type that does not stand for a file. The call then
  // returns without an exception and without a palette.
  untouched.BuildFromFile(bmpPath.c_str(), DIB_SOURCE_RESOURCE, FALSE);
  EXPECT_FALSE(untouched.IsCreated());
}

TEST_P(PalIdTest, FilesWithoutAWholeColourTableAreRefused) {
  ScratchFolder folder;
  // A BMP needs 54 + 1024 bytes to hold the whole table: the first case ends before it and the
  // second halfway through. The PCX has 700 bytes where the palette alone takes 768.
  const struct {
    const char* name;
    std::vector<BYTE> bytes;
    int type;
  } cases[] = {
      {"54 bytes.bmp", std::vector<BYTE>(54, 0), DIB_SOURCE_BMP},
      {"half a table.bmp", std::vector<BYTE>(54 + 512, 0), DIB_SOURCE_BMP},
      {"shorter than a palette.pcx", std::vector<BYTE>(700, 0), DIB_SOURCE_PCX},
  };
  for (const auto& c : cases) {
    CPalId palette;
    ASSERT_TRUE(Raises<CResourceException>([&] {
      palette.BuildFromFile(folder.Write(c.name, c.bytes).c_str(), c.type, FALSE);
    })) << c.name;
    ASSERT_FALSE(palette.IsCreated()) << c.name;
    // A file that cannot be opened raises the same exception as one that is too short.
    ASSERT_TRUE(Raises<CResourceException>(
        [&] { palette.BuildFromFile((folder.Path() + "/missing").c_str(), c.type, FALSE); }));
  }
}

}  // namespace
