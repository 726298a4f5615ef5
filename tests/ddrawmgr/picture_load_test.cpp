/*
 * Loads BMP files, PCX files and bitmap resources into surfaces and compares the pixels, with rows
 * that lie back to back and with rows that have gaps between them. LoadSurface makes a new surface
 * for the picture and returns null if it can't, while Load refills an existing surface and returns
 * FALSE. Numbered rows make a swapped or shifted row show up. Damaged pictures must leave an
 * existing surface as it was and no new one alive.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "display_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/picture_files.h"

namespace {

class PictureLoading : public DisplayTest {
 protected:
  explicit PictureLoading(MemoryDirectDrawOptions options = {}) : DisplayTest(options) {}
  void SetUp() override { InitShowDisplay(); }

  // The numbered rows as they end in a surface: the last stored row at the top.
  static std::vector<BYTE> TopRowFirst(int width, int height) {
    // Rows are copied from the last to the first, so a height of 3 gives rows 2, 1, 0.
    const std::vector<BYTE> stored = NumberedRows(width, height);
    std::vector<BYTE> shown;
    for (int row = height - 1; row >= 0; --row) {
      shown.insert(shown.end(), stored.begin() + row * width, stored.begin() + (row + 1) * width);
    }
    return shown;
  }

  ScratchFolder folder;
};

// The same loading tests on a display whose surfaces have a pitch wider than the row, so a loader
// that copies the picture as one block fails here.
class PitchedPictureLoading : public PictureLoading {
 protected:
  PitchedPictureLoading() : PictureLoading(PitchedDisplay()) {}
};

TEST_F(PictureLoading, BmpRowsEndBottomRowLast) {
  const std::string path = folder.Write("sky.bmp", MakeBmp(8, 3, NumberedRows(8, 3)));
  CDirBitmap* surface = manager.LoadSurface(path.c_str(), 0, -1);
  ASSERT_NE(surface, nullptr);
  ASSERT_TRUE(surface->IsContiguous());
  EXPECT_EQ(PixelsOf(*surface), TopRowFirst(8, 3));
  // With -1 as the last argument no colour key is set.
  EXPECT_EQ(display.Calls("SetColorKey").size(), 0u);
}

TEST_F(PitchedPictureLoading, BmpRowsEndAsInAContiguousSurface) {
  // The extension is in capitals here, and the file must still be taken as a BMP.
  const std::string path = folder.Write("sky.BMP", MakeBmp(8, 3, NumberedRows(8, 3)));
  CDirBitmap* surface = manager.LoadSurface(path.c_str(), 0, -1);
  ASSERT_NE(surface, nullptr);
  ASSERT_FALSE(surface->IsContiguous());
  EXPECT_EQ(PixelsOf(*surface), TopRowFirst(8, 3));
  EXPECT_TRUE(GapsUntouched(*surface));
}

TEST_F(PitchedPictureLoading, PcxRowsLandTopRowFirst) {
  // Two rows of width 6 with 8 decoded bytes each; the padding never lands.
  const std::vector<BYTE> coded{0xC3, 7, 0x41, 1, 2, 3, 0xC2, 0xEE, 0xC6, 4, 0xC2, 0xEE};
  // 0xC3, 7 is a run of three 7s, and 0x41 stands for itself. The first row fills up with 3 and
  // one 0xEE, and the second 0xEE of that run must be dropped at the row's end. Carried over, it
  // would push the 4s of the next row one place to the right.
  const std::string path = folder.Write("run.pcx", MakePcx(6, 2, 8, coded));
  CDirBitmap* surface = manager.LoadSurface(path.c_str(), 0, 0);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(PixelsOf(*surface), (std::vector<BYTE>{7, 7, 7, 0x41, 1, 2, 4, 4, 4, 4, 4, 4}));
  EXPECT_TRUE(GapsUntouched(*surface));
}

TEST_F(PictureLoading, ABitmapResourceShowsItsLastStoredRowOnTop) {
  // A name without a file extension is found among the resources, whose rows are stored bottom row
  // first as in a BMP file.
  AddBitmap("BITMAP1", 64, 64, NumberedRows(64, 64));
  CDirBitmap* surface = manager.LoadSurface("BITMAP1", 0, 0);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->GetWidth(), 64);
  EXPECT_EQ(surface->GetHeight(), 64);
  EXPECT_EQ(PixelsOf(*surface), TopRowFirst(64, 64));
}

TEST_F(PictureLoading, LoadRefillsASurfaceOfTheSameSizeOnly) {
  AddBitmap("SMALL", 8, 3, NumberedRows(8, 3));
  const std::string bmp = folder.Write("a.bmp", MakeBmp(8, 3, NumberedRows(8, 3)));
  // 0xC8 is a run of eight, so each pair fills one row with a single value.
  const std::string pcx = folder.Write("a.pcx", MakePcx(8, 3, 8, {0xC8, 1, 0xC8, 2, 0xC8, 3}));
  for (const std::string& name : {std::string("SMALL"), bmp, pcx}) {
    auto same = Blank(8, 3, 0x99);
    ASSERT_TRUE(same->Load(name.c_str())) << name;
    // The blank is filled with 0x99 first, so any other content proves that the picture arrived.
    ASSERT_NE(PixelsOf(*same), std::vector<BYTE>(24, 0x99)) << name;
    // One row more than the picture has is enough to be refused, and none of the 32 bytes may
    // change on the way.
    auto other = Blank(8, 4, 0x99);
    ASSERT_FALSE(other->Load(name.c_str())) << name;
    ASSERT_EQ(PixelsOf(*other), std::vector<BYTE>(32, 0x99)) << name << " must stay untouched";
  }
}

// One damaged file: what names the test case, the extension in name picks the loader, and bytes is
// the file's whole content.
struct BrokenPicture {
  const char* what;
  const char* name;
  std::vector<BYTE> bytes;
};

// Takes its bytes by value, so the whole picture stays intact for the cases after it.
std::vector<BYTE> Cut(std::vector<BYTE> bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

std::vector<BrokenPicture> BrokenPictureCases() {
  const std::vector<BYTE> rows = NumberedRows(8, 3);
  const std::vector<BYTE> pcxRows{0xC8, 1, 0xC8, 2, 0xC8, 3};
  const std::vector<BYTE> bmp = MakeBmp(8, 3, rows);
  // The cuts end in different places. A BMP has 54 bytes of headers, so 30 stops inside them,
  // while one byte less than the full size only shortens the last row. In the cut PCX data 0xC4
  // announces a run of four whose value never comes, and 600 bytes can't hold the 128 of the
  // header and the 768 of the palette.
  return {
      {"zero width", "a.bmp", MakeBmp(0, 3, rows)},
      {"negative height", "a.bmp", MakeBmp(8, -3, rows)},
      {"absurd width", "a.bmp", MakeBmp(16385, 3, rows)},
      {"rows cut short", "a.bmp", Cut(bmp, bmp.size() - 1)},
      {"headers cut short", "a.bmp", Cut(bmp, 30)},
      {"empty file", "a.bmp", {}},
      {"pcx zero height", "a.pcx", MakePcx(8, 0, 8, pcxRows)},
      {"pcx absurd height", "a.pcx", MakePcx(8, 20000, 8, pcxRows)},
      {"pcx rows shorter than the width", "a.pcx", MakePcx(8, 3, 7, pcxRows)},
      {"pcx coded data cut short", "a.pcx", MakePcx(8, 3, 8, {0xC8, 1, 0xC8, 2, 0xC4})},
      {"pcx shorter than header and palette", "a.pcx", Cut(MakePcx(8, 3, 8, pcxRows), 600)},
  };
}

class BrokenPictures : public PictureLoading, public ::testing::WithParamInterface<BrokenPicture> {};

TEST_P(BrokenPictures, AreRefusedWithoutTouchingTheSurface) {
  const BrokenPicture& c = GetParam();
  const std::string path = folder.Write(c.name, c.bytes);
  // The blank has the 8 by 3 size that the shortened pictures claim, so their refusal comes from
  // the damage and not from a size that differs.
  auto surface = Blank(8, 3, 0x99);
  EXPECT_FALSE(surface->Load(path.c_str()));
  EXPECT_EQ(PixelsOf(*surface), std::vector<BYTE>(24, 0x99));
  display.ClearLog();
  EXPECT_EQ(manager.LoadSurface(path.c_str(), 0, 0), nullptr);
  EXPECT_EQ(display.LiveObjects(), 2) << "only the DirectDraw object and the blank are alive";
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenPictures, ::testing::ValuesIn(BrokenPictureCases()),
                         NameFrom<&BrokenPicture::what>{});

TEST_F(PictureLoading, AFolderNamedLikeAPictureIsRefused) {
  for (const char* name : {"folder.bmp", "folder.pcx"}) {
    const std::string path = folder.Path() + "/" + name;
    // Some systems open a folder for reading like a file and fail only at the read, and that has
    // to end in a plain refusal too.
    ASSERT_TRUE(std::filesystem::create_directory(path));
    auto surface = Blank(8, 3, 0x99);
    ASSERT_FALSE(surface->Load(path.c_str())) << name;
    ASSERT_EQ(manager.LoadSurface(path.c_str(), 0, 0), nullptr) << name;
  }
}

TEST_F(PictureLoading, ASurfaceThatCannotTakeItsPictureIsGivenUp) {
  // A surface whose lock fails never got the picture, and one whose unlock fails stays locked and
  // refuses every blit: either way there is no picture to hand out.
  const std::string bmp = folder.Write("a.bmp", MakeBmp(8, 3, NumberedRows(8, 3)));
  const std::string pcx = folder.Write("a.pcx", MakePcx(2, 1, 2, {7, 9}));
  AddBitmap("PICTURE", 8, 3, NumberedRows(8, 3));
  for (const std::string& name : {bmp, pcx, std::string("PICTURE")})
    for (const char* operation : {"Lock", "Unlock"}) {
      display.ClearLog();
      // Makes the first call of that operation fail, which is the one the loader needs to write
      // its pixels.
      display.FailCall(operation, 1, DDERR_GENERIC);
      ASSERT_EQ(manager.LoadSurface(name.c_str(), 0, 0), nullptr) << name << ", " << operation << " failing";
      // One CreateSurface shows that loading got as far as a surface before it failed, and the
      // count of live objects shows that the surface was released again.
      ASSERT_EQ(display.Calls("CreateSurface").size(), 1u) << name << ", " << operation << " failing";
      ASSERT_EQ(display.LiveObjects(), 1) << name << ", " << operation << " failing: only the DirectDraw object";
    }
}

TEST_F(PictureLoading, ADamagedResourceIsRefused) {
  std::vector<BYTE> shortRows = NumberedRows(8, 3);
  // Leaves 23 bytes where 8 by 3 needs 24.
  shortRows.pop_back();
  AddBitmap("SHORT", 8, 3, shortRows);
  // Claims rows of 20000 bytes but brings only 24 bytes in all.
  AddBitmap("HUGE", 20000, 3, NumberedRows(8, 3));
  EXPECT_EQ(manager.LoadSurface("SHORT", 0, 0), nullptr);
  EXPECT_EQ(manager.LoadSurface("HUGE", 0, 0), nullptr);
  EXPECT_EQ(manager.LoadSurface("MISSING.BMP", 0, 0), nullptr);
}

}  // namespace
