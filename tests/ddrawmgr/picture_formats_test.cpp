/*
 * Checks the picture decoding that needs neither a file nor a surface. A name is mapped to a
 * reader, PCX runs are unpacked into rows of a given pitch, and a packed bitmap resource is
 * measured before its rows are used. Malformed or short input has to be refused by a FALSE result.
 */
#include "ddrawmgr/picture_formats.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/picture_files.h"

namespace {

struct ReaderCase {
  const char* name;
  PictureReader reader;
};

class ReaderChoice : public ::testing::TestWithParam<ReaderCase> {};

// Case does not matter, and a name whose last extension is neither bmp nor pcx counts as a
// resource name.
TEST_P(ReaderChoice, GoesByTheLastExtension) {
  EXPECT_EQ(ChoosePictureReader(GetParam().name), GetParam().reader) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Names, ReaderChoice,
                         ::testing::Values(ReaderCase{"sky.bmp", PictureReader::Bmp},
                                           ReaderCase{"sky.Bmp", PictureReader::Bmp},
                                           ReaderCase{"SKY.BMP", PictureReader::Bmp},
                                           ReaderCase{"sky.pcx", PictureReader::Pcx},
                                           ReaderCase{"SKY.PCX", PictureReader::Pcx},
                                           ReaderCase{"sky.pcx.bmp", PictureReader::Bmp},
                                           ReaderCase{"sky.bmp.dat", PictureReader::Resource},
                                           ReaderCase{"EXPLO3", PictureReader::Resource},
                                           ReaderCase{"EXPLO3.DAT", PictureReader::Resource},
                                           ReaderCase{"sky.bmpx", PictureReader::Resource}),
                         NameFrom<&ReaderCase::name>{});

struct RunCase {
  const char* what;
  std::vector<BYTE> coded;
  std::vector<BYTE> row;  // the 4 pixels of the one row
};

class PcxRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(PcxRuns, DecodeIntoTheRow) {
  const RunCase& c = GetParam();
  // The filler shows up in the comparison if a pixel is left unwritten.
  std::vector<BYTE> row(4, 0xEE);
  ASSERT_TRUE(DecodePcxRows(c.coded, {4, 1, 4}, row.data(), 4)) << c.what;
  EXPECT_EQ(row, c.row) << c.what;
}

// A byte with its top two bits set is a run: the low six bits are the count and the next byte is
// the value. So 0xC3 0x07 gives three sevens, 0xC0 still uses up its value byte, and 0xC9 asks for
// nine pixels, of which four fit.
INSTANTIATE_TEST_SUITE_P(
    Runs, PcxRuns,
    ::testing::Values(RunCase{"a run of three, then a literal", {0xC3, 0x07, 0x41}, {7, 7, 7, 0x41}},
                      RunCase{"an empty run writes nothing", {0xC0, 0x55, 0xC4, 0x02}, {2, 2, 2, 2}},
                      RunCase{"a literal needs no run byte", {1, 2, 3, 4}, {1, 2, 3, 4}},
                      RunCase{"a run longer than the row is cut", {0xC9, 0x05}, {5, 5, 5, 5}}),
    NameFrom<&RunCase::what>{});

TEST(PcxRows, OnlyTheWidthOfEachDecodedRowLands) {
  // Bytes per line 4, width 3: the fourth decoded byte of each row is padding.
  const std::vector<BYTE> coded{1, 2, 3, 9, 0xC4, 6};
  std::vector<BYTE> out(8, 0xEE);  // pitch 4: the last byte of each row belongs to no pixel
  // The layout is width, rows and decoded bytes per line. The 9 and the fourth 6 are decoded to
  // keep the rows in step, but are not stored.
  ASSERT_TRUE(DecodePcxRows(coded, {3, 2, 4}, out.data(), 4));
  EXPECT_EQ(out, (std::vector<BYTE>{1, 2, 3, 0xEE, 6, 6, 6, 0xEE}));
}

TEST(PcxRows, CodedDataEndingEarlyIsRefused) {
  const PcxLayout layout{4, 2, 4};
  // With no output buffer the data is only checked, so a caller can find it short before any pixel
  // is written.
  EXPECT_FALSE(DecodePcxRows(std::vector<BYTE>{0xC4, 1, 0xC3}, layout, nullptr, 0))
      << "the second row's run has no value byte";
  // The first row is filled by the run, but the second gets only two of its four bytes.
  EXPECT_FALSE(DecodePcxRows(std::vector<BYTE>{0xC4, 1, 1, 1}, layout, nullptr, 0));
  EXPECT_TRUE(DecodePcxRows(std::vector<BYTE>{0xC4, 1, 0xC4, 2}, layout, nullptr, 0));
}

TEST(PackedDib, RowsMustLieInsideTheResource) {
  const std::vector<BYTE> dib = MakePackedDib(4, 2, NumberedRows(4, 2));
  DibLayout layout;
  ASSERT_TRUE(ReadPackedDib(dib, &layout));
  EXPECT_EQ(layout.width, 4);
  EXPECT_EQ(layout.height, 2);
  // The pixels follow a 40-byte header and 256 colours of 4 bytes.
  EXPECT_EQ(layout.bits, dib.data() + 40 + 1024);
  // One byte less cuts into the last row; 20 bytes do not even hold the header.
  EXPECT_FALSE(ReadPackedDib(std::span(dib).first(dib.size() - 1), &layout));
  EXPECT_FALSE(ReadPackedDib(std::span(dib).first(20), &layout));
  EXPECT_FALSE(ReadPackedDib(MakePackedDib(0, 2, {}), &layout));
  // A negative height marks a bitmap stored top row first, which is not accepted.
  EXPECT_FALSE(ReadPackedDib(MakePackedDib(4, -2, NumberedRows(4, 2)), &layout));
}

}  // namespace
