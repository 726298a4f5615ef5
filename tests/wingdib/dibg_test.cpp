// Surfaces: creation in both row orders, memory failures, pixels, fills, flips, colour matching
// and the copies within and between surfaces.
#include "wingdib/dibg.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/framework/exceptions.h"
#include "platform/gdi/call_log.h"
#include "platform/win/global_memory.h"
#include "tests/support/dib_setups.h"
#include "wingdib/palette_realisation.h"
#include "wingdib/wingload.h"

namespace {

// Picture coordinates hold in either row order, so most expectations below are written in them.
// Where the memory layout or WinG itself matters, a test branches on TopDown() or on wingInUse.
class DibRowOrderTest : public DibSetupTest {
 protected:
  // Surfaces keep the pointer given to Create, as GetPalette shows, so the palette is a fixture
  // member that outlives the surfaces local to a test.
  DibRowOrderTest() { BuildTestPalette(palette_); }

  // A surface whose pixel (x, y) holds 1 + (x + 7 * y) % 251, never 0.
  void MakePattern(CDibG& dib, int width, int height) {
    // Create leaves a live surface as it is, so the callers hand in a fresh one; otherwise the
    // loops would run over the wrong size.
    dib.Create(width, height, &palette_);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) dib.SetPixel(x, y, Pattern(x, y));
  }
  // The remainder is at most 250, so the value is 1 to 251 and fits a BYTE, and 0 stays free to
  // mean a transparent pixel. Values repeat along a slant: (7, 0) and (0, 1) both give 8.
  static BYTE Pattern(int x, int y) { return static_cast<BYTE>(1 + (x + 7 * y) % 251); }

  // Every picture row as the row table finds it.
  static std::vector<std::vector<BYTE>> Rows(const CDibG& dib) {
    // The bytes are copied, so a result taken before a blit stays as it was. Only GetWidth() bytes
    // of each row are taken, which leaves out the padding up to the stride and lets surfaces be
    // compared by picture alone.
    std::vector<std::vector<BYTE>> rows;
    for (int y = 0; y < dib.GetHeight(); ++y) rows.emplace_back(dib.GetRowPtr(y), dib.GetRowPtr(y) + dib.GetWidth());
    return rows;
  }

  // Reads the shared state of the current setup, not a property of one surface.
  bool TopDown() const { return DisplayFormatState.rowOrder == DIB_TOP_DOWN; }

  CPalId palette_;
};
FLARNEX_DIB_SETUPS(DibRowOrderTest, RowOrderSetups);

TEST(DibStrideTest, RowsAreTheWidthRoundedUpToFourBytes) {
  DibEnvironment environment({});
  CPalId palette;
  BuildTestPalette(palette);
  // Widths 1 to 4 share a stride of 4 and 5 is the first to need 8, with three bytes of padding;
  // 640 is already a multiple of four and gets none.
  for (auto [width, stride] : {std::pair{1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 8}, {640, 640}}) {
    CDibG dib;
    dib.Create(width, 2, &palette);
    ASSERT_EQ(dib.GetStride(), stride) << "width " << width;
    ASSERT_EQ(dib.GetImageSize(), 2 * stride) << "width " << width;
  }
}

TEST_P(DibRowOrderTest, CreateLaysOutTheRowsInTheRowOrder) {
  CDibG dib;
  EXPECT_FALSE(dib.IsValid());
  dib.Create(640, 480, &palette_);
  ASSERT_TRUE(dib.IsValid());
  EXPECT_TRUE(dib.IsCreated());
  // A negative biHeight marks a top-down DIB. GetHeight drops the sign, so callers can loop over
  // rows without asking for the order.
  EXPECT_EQ(dib.GetBitmapInfo()->bmiHeader.biHeight, TopDown() ? -480 : 480);
  EXPECT_EQ(dib.GetHeight(), 480);
  // Offsets count from GetBits(). Bottom-up, the top picture row is the last in memory, at 479 *
  // 640 = 306560, and the last picture row is at 0.
  EXPECT_EQ(dib.GetRowTable()[0], TopDown() ? 0 : 479 * 640);
  EXPECT_EQ(dib.GetRowOffset(479), TopDown() ? 479 * 640 : 0);
  EXPECT_EQ(dib.GetRowPtr(10), dib.GetBits() + dib.GetRowOffset(10));
  EXPECT_EQ(dib.GetPixelPtr(POINT{3, 10}), dib.GetRowPtr(10) + 3);
  EXPECT_EQ(dib.GetPalette(), &palette_);
  const RGBQUAD entry = dib.GetBitmapInfo()->bmiColors[0];
  EXPECT_EQ(entry.rgbGreen, 255);  // test colour 0 is (0, 255, 0)
  RECT rect;
  SIZE size;
  dib.GetRect(&rect);  // right and bottom inclusive
  EXPECT_EQ((std::vector<LONG>{rect.left, rect.top, rect.right, rect.bottom}), (std::vector<LONG>{0, 0, 639, 479}));
  EXPECT_EQ(dib.GetSize(&size)->cx, 640);
}

TEST_P(DibRowOrderTest, ACreatedSurfaceKeepsItsSizeUntilDestroyed) {
  CDibG dib;
  dib.Create(8, 4, &palette_);
  BYTE* bits = dib.GetBits();
  // Create on a live surface changes neither the size nor the pixel memory, so pointers already
  // handed out stay good. A new size takes a Destroy first.
  dib.Create(SIZE{16, 16}, &palette_);
  EXPECT_EQ(dib.GetWidth(), 8);
  EXPECT_EQ(dib.GetBits(), bits);

  dib.Destroy();
  EXPECT_FALSE(dib.IsCreated());
  EXPECT_EQ(dib.GetBits(), nullptr);
  EXPECT_EQ(dib.GetWidth(), 8);  // the header remembers the size
  dib.Create(16, 16, &palette_);
  EXPECT_TRUE(dib.IsValid());
  EXPECT_EQ(dib.GetHeight(), 16);
}

TEST_P(DibRowOrderTest, MemoryThatCannotBeHadRaisesTheMemoryExceptionAndKeepsNothing) {
  // Without WinG the pixels are the first global block and the row table the second; with WinG
  // the row table is the only one.
  const int blocks = DisplayFormatState.wingInUse ? 1 : 2;
  // Each allocation that Create makes is failed in its turn, since a failure at the second has
  // more to undo than one at the first.
  for (int failing = 1; failing <= blocks; ++failing) {
    SCOPED_TRACE("failing allocation " + std::to_string(failing));
    // Counted before the attempt. With failing at 2 the pixel block is already held when the row
    // table is refused, and an equal count afterwards shows that it was given back.
    const int live = LiveGlobalBlocks();
    CDibG dib;
    FailGlobalAlloc(failing);
    ASSERT_TRUE(Raises<CMemoryException>([&] { dib.Create(64, 64, &palette_); }));
    ASSERT_FALSE(dib.IsCreated());
    ASSERT_FALSE(dib.IsValid());
    ASSERT_EQ(LiveGlobalBlocks(), live);
    ClearGlobalAllocFailures();
    dib.Create(64, 64, &palette_);  // and a later try works
    ASSERT_TRUE(dib.IsValid());
  }
  CDibG dib;
  // An empty width, a negative height and a width of 1048576 are all refused with the same
  // exception as a lack of memory.
  for (SIZE size : {SIZE{0, 8}, SIZE{8, -1}, SIZE{1 << 20, 1}}) {
    ASSERT_TRUE(Raises<CMemoryException>([&] { dib.Create(size, &palette_); })) << size.cx << " x " << size.cy;
    ASSERT_FALSE(dib.IsCreated());
  }
  dib.Create(8, 8, &palette_);
  // The count starts at this call, so 1 means the next allocation. FlipVertical takes a global
  // block of its own, which is why it can raise on a surface that is already valid.
  FailGlobalAlloc(1);
  EXPECT_TRUE(Raises<CMemoryException>([&] { dib.FlipVertical(); }));
}

TEST_P(DibRowOrderTest, FillWritesEveryByteOfEveryMemoryRow) {
  CDibG dib;
  dib.Create(5, 3, &palette_);
  dib.Fill(9);
  // Width 5 rounds up to a stride of 8, and three rows make 24 bytes. Fill also writes the three
  // padding bytes of each row, unlike the pixel calls.
  ASSERT_EQ(dib.GetImageSize(), 24);
  for (int i = 0; i < 24; ++i) ASSERT_EQ(dib.GetBits()[i], 9) << "byte " << i;
}

TEST_P(DibRowOrderTest, FlipVerticalSwapsMemoryRowsAndKeepsTheMiddle) {
  // With a single row there is nothing to swap. With three, rows 0 and 2 change places and row 1
  // is its own partner.
  CDibG one;
  MakePattern(one, 4, 1);
  one.FlipVertical();
  EXPECT_EQ(one.GetPixel(2, 0), Pattern(2, 0));

  CDibG three;
  MakePattern(three, 4, 3);
  three.FlipVertical();
  for (int x = 0; x < 4; ++x) {
    SCOPED_TRACE(testing::Message() << "x " << x);
    ASSERT_EQ(three.GetPixel(x, 0), Pattern(x, 2));
    ASSERT_EQ(three.GetPixel(x, 1), Pattern(x, 1));
    ASSERT_EQ(three.GetPixel(x, 2), Pattern(x, 0));
  }
}

TEST_P(DibRowOrderTest, PixelsOutsideThePictureAreNeitherReadNorWritten) {
  CDibG dib;
  MakePattern(dib, 4, 4);
  // One step past each edge. Pattern never gives 0, so a 0 read here cannot have come from a
  // neighbouring pixel of the picture.
  for (POINT p : {POINT{-1, 0}, POINT{4, 0}, POINT{0, -1}, POINT{0, 4}}) {
    dib.SetPixel(p, 200);
    ASSERT_EQ(dib.GetPixel(p), 0) << p.x << "," << p.y;
  }
  EXPECT_EQ(Rows(dib)[3][3], Pattern(3, 3));
}

TEST_P(DibRowOrderTest, CopyTakesTheWholeImageOnlyBetweenSurfacesOfOneSize) {
  CDibG source;
  MakePattern(source, 12, 5);
  // Changed in the source's own table and not in palette_, so finding red 3 in the copy shows that
  // the table came from the source surface and was not built again from the palette.
  source.GetBitmapInfo()->bmiColors[7] = RGBQUAD{1, 2, 3, 0};

  CDibG fresh;  // not created: made at the source's size first
  fresh.Copy(&source, TRUE);
  EXPECT_EQ(Rows(fresh), Rows(source));
  EXPECT_EQ(fresh.GetBitmapInfo()->bmiColors[7].rgbRed, 3);

  CDibG other;
  other.Create(8, 5, &palette_);
  other.Fill(0);
  // A live target of another size is left alone without an exception: its pixels stay 0.
  other.Copy(&source, TRUE);
  EXPECT_EQ(other.GetPixel(1, 1), 0);

  source.Copy(&source, TRUE);
  EXPECT_EQ(source.GetPixel(3, 4), Pattern(3, 4));

  // The destroyed source still reports 12 x 5, the size of the target, so it is the missing pixel
  // memory that raises here and not a difference in size.
  CDibG gone;
  MakePattern(gone, 12, 5);
  gone.Destroy();
  EXPECT_TRUE(Raises<CMemoryException>([&] { fresh.Copy(&gone, FALSE); }));
}

TEST_P(DibRowOrderTest, AssignCreatesADestroyedSurfaceOfTheSameSizeAgain) {
  CDibG source;
  MakePattern(source, 6, 6);
  CDibG target;
  // Destroy leaves 6 x 6 in the header. Assign finds the sizes equal, creates the pixel memory
  // again and then copies.
  target.Create(6, 6, &palette_);
  target.Destroy();
  EXPECT_EQ(target.Assign(&source), &target);
  ASSERT_TRUE(target.IsValid());
  EXPECT_EQ(Rows(target), Rows(source));

  CDibG smaller;
  smaller.Create(4, 6, &palette_);
  smaller.Fill(0);
  smaller.Assign(&source);
  EXPECT_EQ(smaller.GetPixel(0, 0), 0);
}

// Source point, destination point and size; the expected pixels follow from the pattern, cut to
// both surfaces.
struct BlitCase {
  const char* name;
  POINT from, to;
  SIZE size;
};

TEST_P(DibRowOrderTest, BothBlitPathsCopyTheSamePixelsAndStayInsideThePictures) {
  const BlitCase cases[] = {
      {"aligned", {4, 1}, {8, 2}, {8, 3}},   {"source x 2", {2, 1}, {8, 2}, {8, 3}},
      {"odd width", {0, 0}, {3, 3}, {5, 2}}, {"past every edge", {-3, -2}, {13, 5}, {30, 30}},
      {"whole", {0, 0}, {0, 0}, {16, 8}},
  };
  for (const BlitCase& c : cases) {
    for (bool transparent : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (transparent ? ", transparent" : ""));
      CDibG source;
      MakePattern(source, 16, 8);
      // In source row 2 the pixels at x = 0, 3, up to 15 become 0. An opaque blit copies them as
      // 0, a transparent one leaves the destination as it was.
      for (int x = 0; x < 16; x += 3) source.SetPixel(x, 2, 0);  // transparent holes
      CDibG dest;
      // A width of 17 gives a stride of 20 against the source's 16, so the two surfaces must be
      // stepped through separately.
      dest.Create(17, 9, &palette_);
      // The largest source value is 1 + 15 + 7 * 7 = 65, so 250 marks pixels that no blit has
      // touched.
      dest.Fill(250);
      std::vector<std::vector<BYTE>> expected = Rows(dest);
      for (int j = 0; j < c.size.cy; ++j)
        for (int i = 0; i < c.size.cx; ++i) {
          // For "past every edge", i = 3 and j = 2 is the first step inside the source: (0, 0)
          // goes to (16, 7). With i = 4 the destination x is 17 and with j = 4 its y is 9, both
          // outside, so just two pixels of the 30 x 30 are copied.
          const int sx = c.from.x + i, sy = c.from.y + j, dx = c.to.x + i, dy = c.to.y + j;
          if (sx < 0 || sy < 0 || sx >= 16 || sy >= 8 || dx < 0 || dy < 0 || dx >= 17 || dy >= 9) continue;
          const BYTE value = source.GetPixel(sx, sy);
          if (!transparent || value != 0) expected[dy][dx] = value;
        }
      if (transparent)
        dest.BlitTransparent(&source, &c.from, &c.to, &c.size);
      else
        dest.Blit(&source, &c.from, &c.to, &c.size);
      ASSERT_EQ(Rows(dest), expected);
    }
  }
}

TEST_P(DibRowOrderTest, CopyFromMemoryTakesPackedRowsCutToThePicture) {
  CDibG dib;
  dib.Create(6, 4, &palette_);
  dib.Fill(0);
  const BYTE block[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};  // three rows of three
  const SIZE size{3, 3};
  const POINT at{4, 2};
  // At (4, 2) in a 6 x 4 picture two columns and two rows fit. Cutting does not change the step
  // through the block, which stays at three bytes, so the second row begins with 4 and the 3 is
  // skipped.
  dib.CopyFromMemory(block, &size, &at);
  EXPECT_EQ(Rows(dib)[2], (std::vector<BYTE>{0, 0, 0, 0, 1, 2}));
  EXPECT_EQ(Rows(dib)[3], (std::vector<BYTE>{0, 0, 0, 0, 4, 5}));
  EXPECT_EQ(Rows(dib)[1], std::vector<BYTE>(6, 0));
  dib.CopyFromMemoryAlt(block, &size, &at);
  EXPECT_EQ(dib.GetPixel(4, 3), 4);
}

TEST_P(DibRowOrderTest, SetBitsInTheOtherOrderStoresThePictureTheOtherWayUp) {
  CDibG dib;
  dib.Create(4, 3, &palette_);
  // A width of 4 needs no padding, so these twelve bytes are exactly three memory rows.
  const BYTE rows[] = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};  // memory rows of the source
  for (int order : {DIB_BOTTOM_UP, DIB_TOP_DOWN}) {
    dib.SetBits(rows, order);
    // Source memory row 0 is the bottom picture row when the source is bottom-up.
    const bool sourceTopDown = order == DIB_TOP_DOWN;
    ASSERT_EQ(dib.GetPixel(0, 0), sourceTopDown ? 1 : 3) << "source order " << order;
    ASSERT_EQ(dib.GetPixel(3, 2), sourceTopDown ? 3 : 1) << "source order " << order;
  }
}

TEST(DibColourMatchTest, MatchesGoByTheColoursAppliedLastAndNeverAnswerZero) {
  DibEnvironment environment({});
  std::vector<BYTE> quads(1024, 0);
  // Quads are stored blue first, so the arguments are turned round here.
  auto set = [&quads](int i, BYTE red, BYTE green, BYTE blue) {
    quads[4 * i] = blue;
    quads[4 * i + 1] = green;
    quads[4 * i + 2] = red;
  };
  // White everywhere keeps the unset entries far from the dark colours looked up below.
  for (int i = 0; i < 256; ++i) set(i, 255, 255, 255);
  set(0, 10, 10, 10);
  set(3, 100, 0, 0);
  set(7, 120, 0, 0);
  set(12, 50, 60, 70);
  set(40, 50, 60, 70);
  set(90, 30, 30, 30);
  CPalId palette;
  palette.BuildFromRGBQuads(quads.data(), FALSE);
  // Matching searches these shared colours, so it works on dib before Create, but not before this
  // call.
  ApplyPaletteToShared(&palette);
  CDibG dib;
  const struct {
    RGBQUAD colour;  // blue, green, red, ignored
    int nearest;
    int found;
  } cases[] = {
      {{0, 0, 110, 99}, 3, 3},    // as far from 3 as from 7: the lower index
      {{10, 10, 10, 0}, 90, 90},  // only entry 0 has it
      {{70, 60, 50, 0}, 12, 12},  // entries 12 and 40 both have it
      {{0, 0, 120, 0}, 7, 7},
  };
  // Red 110 is 10 away from both 100 and 120, and entry 3 wins. The colour (10, 10, 10) is entry 0
  // exactly, yet the answer is 90, at (30, 30, 30). FindColour gives the nearest entry when it has
  // no exact one.
  for (const auto& c : cases) {
    ASSERT_EQ(dib.NearestColour(c.colour), c.nearest) << "red " << int(c.colour.rgbRed);
    ASSERT_EQ(dib.FindColour(c.colour), c.found) << "red " << int(c.colour.rgbRed);
  }
  dib.Create(4, 4, &palette);
  // Red 118 is 2 away from entry 7 and 18 away from entry 3, so the surface is filled with 7.
  dib.FillColour(RGBQUAD{0, 0, 118, 0});
  EXPECT_EQ(dib.GetPixel(3, 3), 7);
}

TEST_P(DibRowOrderTest, TheOwnWinGContextIsMadeOnlyWithTheLibrary) {
  // Calls logged by the setup must not count towards the totals below.
  ClearGdiCallLog();
  {
    CDibG dib;
    dib.SetOwnDC(TRUE);
    // A second request finds the context already held and makes no other.
    dib.SetOwnDC(TRUE);
    EXPECT_EQ(GdiCalls("WinGCreateDC").size(), DisplayFormatState.wingInUse ? 1u : 0u);
  }
  // The surface's end deletes it too.
  EXPECT_EQ(GdiCalls("DeleteDC").size(), DisplayFormatState.wingInUse ? 1u : 0u);
}

}  // namespace
