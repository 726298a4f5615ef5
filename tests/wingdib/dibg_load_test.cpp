// Loading surfaces from bitmap resources, BMP and PCX files, making and refilling them, and the
// pictures that are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/exceptions.h"
#include "platform/win/resources.h"
#include "tests/support/dib_setups.h"
#include "tests/support/picture_files.h"
#include "wingdib/dibg.h"
#include "wingdib/palid.h"
#include "wingdib/wingload.h"

namespace {

// Stored rows (bottom row first) of `width` pixels padded to four bytes; pixel x of stored row r
// is 1 + r * 16 + x, the padding 0xEE.
std::vector<BYTE> PaddedRows(int width, int height) {
  // Rounds up to a multiple of four: a width of 5 gives 8, and 64 stays 64.
  const int stride = (width + 3) / 4 * 4;
  // The padding value appears nowhere in the small pictures, so padding read as pixels shows up.
  // For 5 x 3 the stored rows hold 1 to 5, 17 to 21 and 33 to 37, and 33 to 37 is the top row.
  std::vector<BYTE> rows(static_cast<size_t>(stride * height), 0xEE);
  for (int r = 0; r < height; ++r)
    for (int x = 0; x < width; ++x) rows[static_cast<size_t>(r * stride + x)] = static_cast<BYTE>(1 + r * 16 + x);
  return rows;
}

// Pixel (x, y) of a picture stored as PaddedRows, row 0 at the top.
BYTE Expected(int x, int y, int height) { return static_cast<BYTE>(1 + (height - 1 - y) * 16 + x); }

// The colours of the files and resources made here: entry i = (red 255 - i, green i, blue 3).
void PaintColours(std::vector<BYTE>& bytes, size_t tableAt) {
  for (int i = 0; i < 256; ++i) {
    // A bitmap's colour entry is stored blue, green, red and a fourth byte, which is left as it
    // was.
    bytes[tableAt + 4 * i] = 3;
    bytes[tableAt + 4 * i + 1] = static_cast<BYTE>(i);
    bytes[tableAt + 4 * i + 2] = static_cast<BYTE>(255 - i);
  }
}

std::vector<BYTE> Bmp(int width, int height) {
  std::vector<BYTE> file = MakeBmp(width, height, PaddedRows(width, height));
  // The colour table follows the 14-byte file header and the 40-byte info header.
  PaintColours(file, 54);
  return file;
}

std::vector<BYTE> PackedDib(int width, int height) {
  std::vector<BYTE> dib = MakePackedDib(width, height, PaddedRows(width, height));
  // A packed bitmap has no file header, so its colours begin right after the 40-byte info header.
  PaintColours(dib, 40);
  return dib;
}

class DibLoadTest : public DibSetupTest {
 protected:
  // One picture whose rows need no padding and one whose 5-pixel rows are padded to 8.
  DibLoadTest() {
    module_.Add(RT_BITMAP, "TILE", PackedDib(64, 64));
    module_.Add(RT_BITMAP, "SMALL", PackedDib(5, 3));
  }

  // Copies the pixels out row by row from the top through GetRowPtr, without the padding, so the
  // result is the same for both row orders.
  std::vector<std::vector<BYTE>> Picture(const CDibG& dib) {
    std::vector<std::vector<BYTE>> rows;
    for (int y = 0; y < dib.GetHeight(); ++y) rows.emplace_back(dib.GetRowPtr(y), dib.GetRowPtr(y) + dib.GetWidth());
    return rows;
  }
  void ExpectUpright(const CDibG& dib, int width, int height) {
    ASSERT_TRUE(dib.IsValid());
    ASSERT_EQ(dib.GetWidth(), width);
    ASSERT_EQ(dib.GetHeight(), height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) ASSERT_EQ(dib.GetPixel(x, y), Expected(x, y, height)) << x << ", " << y;
  }

  ResourceModule module_;
  ScratchFolder folder_;
  CPalId palette_;
};
FLARNEX_DIB_SETUPS(DibLoadTest, RowOrderSetups);

TEST_P(DibLoadTest, EveryKindOfPictureReadsUprightAndGivesItsColoursToANewPalette) {
  const std::string bmp = folder_.Write("small.bmp", Bmp(5, 3));
  // The same 5 x 3 picture, coded: rows top first, bytes-per-line 6, a run for the first row.
  std::vector<BYTE> coded = {0xC5, Expected(0, 0, 3), 0};
  // These rows are coded as single bytes. Their values, 17 to 21 and 1 to 5, lie below 0xC0, so
  // none is taken for a run count. The 0 fills the sixth byte of the line.
  for (int y = 1; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) coded.push_back(Expected(x, y, 3));
    coded.push_back(0);
  }
  // The run writes the first pixel's value over the whole first row.
  std::vector<BYTE> pcxFile = MakePcx(5, 3, 6, coded);
  for (int i = 0; i < 256; ++i) {
    // A 256-colour PCX file keeps its palette in the last 768 bytes, three to an entry in the
    // order red, green, blue, the reverse of the bitmap's order.
    const size_t at = pcxFile.size() - 768 + 3 * static_cast<size_t>(i);
    pcxFile[at] = static_cast<BYTE>(255 - i);
    pcxFile[at + 1] = static_cast<BYTE>(i);
    pcxFile[at + 2] = 3;
  }
  const std::string pcx = folder_.Write("small.pcx", pcxFile);

  for (auto [name, source] :
       {std::pair{std::string("SMALL"), DIB_SOURCE_RESOURCE}, {bmp, DIB_SOURCE_BMP}, {pcx, DIB_SOURCE_PCX}}) {
    SCOPED_TRACE(name);
    // A new palette for each source, because one that is already made keeps its colours and would
    // hide what this picture brings.
    CPalId palette;
    CDibG dib;
    dib.SetResourceModule(&module_);
    dib.Load(name.c_str(), &palette, source);
    ASSERT_TRUE(dib.IsValid());
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) {
        const BYTE want = source == DIB_SOURCE_PCX && y == 0 ? Expected(0, 0, 3) : Expected(x, y, 3);
        ASSERT_EQ(dib.GetPixel(x, y), want) << x << ", " << y;
      }
    ASSERT_TRUE(palette.IsCreated());
    PALETTEENTRY entry;
    palette.GetPaletteEntries(200, 1, &entry);
    // Entry 200 was painted as red 255 - 200 = 55, green 200, blue 3. All three differ, so swapped
    // channels would show.
    EXPECT_EQ((std::vector<int>{entry.peRed, entry.peGreen, entry.peBlue}), (std::vector<int>{55, 200, 3}));
  }
}

// The first byte in memory gives the row order away. Top-down memory starts with the top row,
// whose first pixel is 1 + 63 * 16 = 1009, or 241 as a byte; bottom-up memory starts with the
// bottom row, at 1.
TEST_P(DibLoadTest, ATextureResourceReadsUprightInEitherRowOrder) {
  CDibG dib;
  dib.SetResourceModule(&module_);
  EXPECT_EQ(dib.GetResourceModule(), &module_);
  dib.LoadFromResource("TILE", &palette_);
  ExpectUpright(dib, 64, 64);
  // SetBits turned the bottom-first rows round for top-down memory.
  EXPECT_EQ(dib.GetBits()[0], DisplayFormatState.rowOrder == DIB_TOP_DOWN ? Expected(0, 0, 64) : Expected(0, 63, 64));
}

TEST_P(DibLoadTest, PcxRunsAndSinglePixelsDecodeAsCoded) {
  // A byte with its top two bits set is a run: the low six bits are the count and the next byte
  // the value. So 193 repeats 7 once, 192 uses up the 99 and writes nothing, and 63 is a plain
  // pixel. 0xC6 asks for six pixels where the row has room for four.
  const struct {
    const char* name;
    std::vector<BYTE> coded;  // one row of bytes-per-line 4
    std::vector<BYTE> row;
  } cases[] = {
      {"run of one", {193, 7, 1, 2, 3}, {7, 1, 2, 3}},
      {"run of none", {192, 99, 1, 2, 3, 4}, {1, 2, 3, 4}},
      {"byte 63 is a pixel", {63, 63, 0xC2, 5}, {63, 63, 5, 5}},
      {"run past the row's end is cut", {0xC6, 9}, {9, 9, 9, 9}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Two rows: the second has its own bytes, so a run cut at the first row's end shows.
    std::vector<BYTE> coded = c.coded;
    coded.insert(coded.end(), {10, 11, 12, 13});
    CDibG dib;
    dib.LoadFromPCX(folder_.Write("case.pcx", MakePcx(4, 2, 4, coded)).c_str(), &palette_);
    ASSERT_TRUE(dib.IsValid());
    const auto rows = Picture(dib);
    ASSERT_EQ(rows[0], c.row);
    ASSERT_EQ(rows[1], (std::vector<BYTE>{10, 11, 12, 13}));
  }
}

TEST_P(DibLoadTest, APcxRowFillsItsBytesPerLineOfTheMemoryRow) {
  // 5 wide, 6 bytes per line, in 8-byte memory rows.
  CDibG dib;
  // Each run of six covers the five pixels and the line's filler byte. The memory row is 8 bytes
  // because 5 is rounded up to a multiple of four; its last two bytes are not part of the file's
  // line and are not checked.
  dib.LoadFromPCX(folder_.Write("five.pcx", MakePcx(5, 2, 6, {0xC6, 4, 0xC6, 4})).c_str(), &palette_);
  ASSERT_EQ(dib.GetStride(), 8);
  for (int row = 0; row < 2; ++row) {
    const BYTE* memory = dib.GetBits() + row * 8;
    ASSERT_EQ(std::vector<BYTE>(memory, memory + 6), std::vector<BYTE>(6, 4)) << "memory row " << row;
  }
}

TEST_P(DibLoadTest, RefillsNeedTheSurfaceSizeAndLeaveAnotherSizeUntouched) {
  const std::string same = folder_.Write("same.bmp", Bmp(5, 3));
  const std::string other = folder_.Write("other.bmp", Bmp(6, 3));
  const std::string otherPcx = folder_.Write("other.pcx", MakePcx(6, 3, 6, std::vector<BYTE>(18, 1)));
  CDibG dib;
  dib.SetResourceModule(&module_);
  BuildTestPalette(palette_);
  dib.Create(5, 3, &palette_);
  // No pixel of the picture is 0, so any the refill missed would stand out; the same goes for the
  // second Fill(0).
  dib.Fill(0);
  dib.Reload(same.c_str(), &palette_, DIB_SOURCE_BMP);
  ExpectUpright(dib, 5, 3);
  dib.Fill(0);
  dib.Reload("SMALL", &palette_, DIB_SOURCE_RESOURCE);
  ExpectUpright(dib, 5, 3);

  // 42 occurs in none of the pictures offered below, so a single pixel written before the refusal
  // could not pass for the old content.
  dib.Fill(42);
  // Copies, not references, so they keep the values from before the refused refills.
  const BITMAPINFOHEADER header = dib.GetBitmapInfo()->bmiHeader;
  const RGBQUAD colour = dib.GetBitmapInfo()->bmiColors[9];
  for (auto [name, source] :
       {std::pair{other, DIB_SOURCE_BMP}, {otherPcx, DIB_SOURCE_PCX}, {std::string("TILE"), DIB_SOURCE_RESOURCE}}) {
    // The size has to be compared before anything is written: after the exception the width, a
    // colour and a pixel are all as they were.
    ASSERT_TRUE(Raises<CResourceException>([&] { dib.Reload(name.c_str(), &palette_, source); })) << name;
    EXPECT_EQ(dib.GetBitmapInfo()->bmiHeader.biWidth, header.biWidth);
    EXPECT_EQ(dib.GetBitmapInfo()->bmiColors[9].rgbRed, colour.rgbRed);
    EXPECT_EQ(dib.GetPixel(4, 2), 42);
  }
  CDibG fresh;  // a refill needs a created surface
  EXPECT_TRUE(Raises<CResourceException>([&] { fresh.ReloadFromBMP(same.c_str(), &palette_); }));
}

// The palette is made before the load, so the file's colours are passed over. Red tells which were
// used: entry 200 has red 55 in the file and 200 in the test palette.
TEST_P(DibLoadTest, AMadePaletteKeepsItsColoursAndTheSurfaceFollowsIt) {
  BuildTestPalette(palette_);
  CDibG dib;
  dib.LoadFromBMP(folder_.Write("small.bmp", Bmp(5, 3)).c_str(), &palette_);
  PALETTEENTRY entry;
  palette_.GetPaletteEntries(200, 1, &entry);
  EXPECT_EQ(entry.peRed, 200);  // the test colours, not the file's
  EXPECT_EQ(dib.GetBitmapInfo()->bmiColors[200].rgbRed, 200);
}

TEST_P(DibLoadTest, AnUnknownSourceCodeDoesNothing) {
  CDibG dib;
  dib.Load("SMALL", &palette_, 3);
  // Nothing is raised here, although a refill from a known source is refused on a surface that has
  // not been created.
  dib.Reload("SMALL", &palette_, 3);
  EXPECT_FALSE(dib.IsCreated());
  EXPECT_FALSE(palette_.IsCreated());
}

TEST_P(DibLoadTest, DamagedPicturesAreRefusedAndTheSurfaceStaysUnmade) {
  std::vector<BYTE> shortPixels = Bmp(8, 8);
  // One byte short is enough to be refused.
  shortPixels.resize(shortPixels.size() - 1);
  std::vector<BYTE> liar = Bmp(4, 4);
  // Byte 18 of the file is the low byte of the width and byte 22 that of the height, behind the
  // 14-byte file header and the info header's own size field.
  liar[18] = 100;  // 100 x 100: far more rows than the file holds
  liar[22] = 100;
  std::vector<BYTE> trueColour = Bmp(4, 4);
  // Bytes 28 and 30 hold the bits per pixel and the compression; only uncompressed pictures of 8
  // bits are taken.
  trueColour[28] = 24;
  std::vector<BYTE> compressed = Bmp(4, 4);
  compressed[30] = 1;
  std::vector<BYTE> topDown = Bmp(4, 4);
  for (int i = 22; i < 26; ++i) topDown[i] = 0xFF;  // height -1
  std::vector<BYTE> headerOnly = Bmp(4, 4);
  // 40 bytes end inside the 54 bytes of headers.
  headerOnly.resize(40);
  // The first row is complete, then a run count stands where the data ends, with no value after
  // it.
  std::vector<BYTE> pcxEndsEarly = MakePcx(4, 3, 4, {1, 2, 3, 4, 0xC4});
  // The eight coded pixels would fill the row, so the refusal has to come from the line length of
  // 4 being less than the width of 8.
  std::vector<BYTE> pcxNarrowLines = MakePcx(8, 1, 4, {0xC4, 1, 0xC4, 1});
  std::vector<BYTE> pcxEmpty = MakePcx(0, 1, 2, {});
  std::vector<BYTE> pcxTiny(200, 0);

  std::vector<BYTE> shortResource = PackedDib(8, 8);
  shortResource.pop_back();
  module_.Add(RT_BITMAP, "SHORT", shortResource);
  std::vector<BYTE> hugeHeader = PackedDib(4, 4);
  // The first four bytes are the header's own size, low byte first. 40 becomes 0x7F0000FF, still
  // positive as a signed number but far beyond the end of the resource.
  hugeHeader[0] = 0xFF;
  hugeHeader[3] = 0x7F;
  module_.Add(RT_BITMAP, "HUGEHEADER", hugeHeader);
  module_.Add(RT_BITMAP, "UNLOADABLE", PackedDib(4, 4)).failLoad = true;
  module_.Add(RT_BITMAP, "UNLOCKABLE", PackedDib(4, 4)).failLock = true;

  const struct {
    const char* name;
    std::vector<BYTE> bytes;  // empty: the name is a resource
    int source;
  } cases[] = {
      {"short pixels.bmp", shortPixels, DIB_SOURCE_BMP},
      {"header lies about the size.bmp", liar, DIB_SOURCE_BMP},
      {"24 bits.bmp", trueColour, DIB_SOURCE_BMP},
      {"compressed.bmp", compressed, DIB_SOURCE_BMP},
      {"top-down.bmp", topDown, DIB_SOURCE_BMP},
      {"header only.bmp", headerOnly, DIB_SOURCE_BMP},
      {"ends early.pcx", pcxEndsEarly, DIB_SOURCE_PCX},
      {"lines shorter than the width.pcx", pcxNarrowLines, DIB_SOURCE_PCX},
      {"no width.pcx", pcxEmpty, DIB_SOURCE_PCX},
      {"shorter than its palette.pcx", pcxTiny, DIB_SOURCE_PCX},
      {"SHORT", {}, DIB_SOURCE_RESOURCE},
      {"HUGEHEADER", {}, DIB_SOURCE_RESOURCE},
      {"MISSING", {}, DIB_SOURCE_RESOURCE},
      {"UNLOADABLE", {}, DIB_SOURCE_RESOURCE},
      {"UNLOCKABLE", {}, DIB_SOURCE_RESOURCE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty byte list means the name is looked up among the resources; "MISSING" was never
    // added there.
    const std::string name = c.bytes.empty() ? c.name : folder_.Write(c.name, c.bytes);
    CPalId palette;
    CDibG dib;
    dib.SetResourceModule(&module_);
    ASSERT_TRUE(Raises<CResourceException>([&] { dib.Load(name.c_str(), &palette, c.source); }));
    ASSERT_FALSE(dib.IsCreated());
    ASSERT_EQ(dib.GetWidth(), 0);
    // A refused picture must not leave its colours behind: a palette made here would keep them for
    // every later load.
    ASSERT_FALSE(palette.IsCreated());
  }
  CDibG dib;
  EXPECT_TRUE(
      Raises<CResourceException>([&] { dib.LoadFromBMP((folder_.Path() + "/missing.bmp").c_str(), &palette_); }));
}

TEST_P(DibLoadTest, AMakeOperationOnACreatedSurfaceTakesOnlyItsOwnSize) {
  BuildTestPalette(palette_);
  CDibG dib;
  dib.Create(5, 3, &palette_);
  // Loading into a surface that already exists works as a refill, so it succeeds for 5 x 3 and
  // raises for the 8 x 8 picture below.
  dib.LoadFromBMP(folder_.Write("small.bmp", Bmp(5, 3)).c_str(), &palette_);
  ExpectUpright(dib, 5, 3);
  // A bitmap header marks top-down rows by a negative height, so the same three rows read as -3 or
  // 3.
  EXPECT_EQ(dib.GetBitmapInfo()->bmiHeader.biHeight, DisplayFormatState.rowOrder == DIB_TOP_DOWN ? -3 : 3);
  EXPECT_TRUE(
      Raises<CResourceException>([&] { dib.LoadFromBMP(folder_.Write("big.bmp", Bmp(8, 8)).c_str(), &palette_); }));
  // The refused load has left the earlier picture whole.
  ExpectUpright(dib, 5, 3);
}

}  // namespace
