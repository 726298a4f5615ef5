// Icon resources as one PNG or as an icon directory of PNGs at several sizes; the size a place
// takes.
#include "platform/win/icon_pictures.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/win/icon_object.h"
#include "platform/win/resources.h"
#include "platform/win/window.h"
#include "red_png.h"

namespace {

// Low byte first, as icon directories store numbers: 256 becomes 0, 1.
void Put16(std::vector<BYTE>& out, unsigned v) {
  out.push_back(static_cast<BYTE>(v));
  out.push_back(static_cast<BYTE>(v >> 8));
}
void Put32(std::vector<BYTE>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// An icon directory of the pictures, each entry pointing where `offsetShift` moves it from.
std::vector<BYTE> Directory(const std::vector<std::vector<BYTE>>& pngs, std::uint32_t offsetShift = 0) {
  // The layout is a 6-byte header, one 16-byte entry for each picture, then the pictures in the
  // same order.
  std::vector<BYTE> out;
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, static_cast<unsigned>(pngs.size()));
  // The first picture starts right behind the entries, with two pictures at 6 + 32 = 38.
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * pngs.size());
  for (const auto& png : pngs) {
    // The entry's width and height bytes stay zero, so the sizes the tests expect can come only
    // from the PNG headers.
    out.insert(out.end(), {0, 0, 0, 0});
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, static_cast<std::uint32_t>(png.size()));
    // The shift changes only the stored offset, not where the picture lies. With one picture and a
    // shift of 1 the entry says 23 instead of 22, and its last byte falls one past the end.
    Put32(out, offset + offsetShift);
    offset += static_cast<std::uint32_t>(png.size());
  }
  for (const auto& png : pngs) out.insert(out.end(), png.begin(), png.end());
  return out;
}

// The red picture's header saying it is `side` pixels square (its pixels are not read here).
std::vector<BYTE> SquareHeader(int side) {
  // A PNG has 8 signature bytes, then the length and type of its first chunk, so the width starts
  // at byte 16 and the height at byte 20. Only the low two bytes of each are replaced, which
  // limits `side` to 65535.
  std::vector<BYTE> png = kRedPng;
  for (std::size_t at : {16u, 20u}) {  // width, then height, high byte first
    png[at + 2] = static_cast<BYTE>(side >> 8);
    png[at + 3] = static_cast<BYTE>(side & 0xFF);
  }
  return png;
}

TEST(IconPictures, AreOnePngOrEveryEntryOfADirectory) {
  ASSERT_EQ(IconPictures(kRedPng).size(), 1u);
  EXPECT_EQ(IconPictures(kRedPng)[0].width, 4);
  EXPECT_EQ(IconPictures(kRedPng)[0].height, 2);

  const std::vector<BYTE> two = Directory({SquareHeader(16), SquareHeader(256)});
  const std::vector<IconPicture> pictures = IconPictures(two);
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[0].width, 16);
  EXPECT_EQ(pictures[1].height, 256);
  // The picture's bytes are a view into `two`, not a copy: they start after the header, two
  // entries and the first picture. `two` must therefore outlive `pictures`.
  EXPECT_EQ(pictures[1].png.data(), two.data() + 6 + 32 + kRedPng.size());
}

TEST(IconPictures, NoneWhenAnyPartIsOutOfPlace) {
  std::vector<BYTE> wrongType = Directory({kRedPng});
  // Bytes 2 and 3 hold the directory type, low byte first; icons have 1.
  wrongType[2] = 2;  // a cursor directory
  std::vector<BYTE> notPng = Directory({kRedPng});
  // The only picture starts at 6 + 16 = 22, so this overwrites the second byte of its signature.
  notPng[6 + 16 + 1] = 'X';  // the picture's signature
  const std::vector<BYTE> zeroSize = SquareHeader(0);
  // Each case breaks one thing. The directory claiming two entries would need 38 bytes and has 10;
  // the PNG cut at 20 bytes still has its width but no height.
  const struct {
    const char* what;
    std::vector<BYTE> bytes;
  } kCases[] = {
      {"empty", {}},
      {"a header cut short", {0, 0, 1, 0}},
      {"no entries", {0, 0, 1, 0, 0, 0}},
      {"entries past the end", std::vector<BYTE>{0, 0, 1, 0, 2, 0, 0, 0, 0, 0}},
      {"a picture past the end", Directory({kRedPng}, 1)},
      {"an offset that wraps round", Directory({kRedPng}, 0xFFFFFFF0u)},
      {"another directory type", wrongType},
      {"an entry that is no PNG", notPng},
      {"a picture of no pixels", zeroSize},
      {"a PNG cut short in its header", std::vector<BYTE>(kRedPng.begin(), kRedPng.begin() + 20)},
  };
  for (const auto& c : kCases) EXPECT_TRUE(IconPictures(c.bytes).empty()) << c.what;
}

TEST(IconPictures, APlaceTakesTheLargestThatFitsElseTheSmallest) {
  const std::vector<BYTE> png = kRedPng;
  // Deliberately out of order, so that the choice cannot rest on position.
  const IconPicture sizes[] = {{png, 48, 48}, {png, 16, 16}, {png, 256, 256}, {png, 32, 32}};
  // Both sides must fit: 48 x 20 takes 16 because 32 is already too high. Nothing fits into 8 x 8,
  // so it falls back to the smallest, 16.
  const struct {
    int width, height, chosen;
  } kCases[] = {{64, 64, 48}, {32, 40, 32}, {31, 31, 16}, {8, 8, 16}, {1000, 1000, 256}, {48, 20, 16}};
  for (const auto& c : kCases) {
    const IconPicture* fit = PictureToFit(sizes, c.width, c.height);
    ASSERT_NE(fit, nullptr);
    EXPECT_EQ(fit->width, c.chosen) << c.width << " x " << c.height;
  }
  EXPECT_EQ(PictureToFit({}, 64, 64), nullptr);
}

TEST(IconPictures, AnIconOfSeveralSizesKeepsThemAllAndShowsTheStandardOne) {
  ResourceModule module;
  // Both entries are the same 4 x 2 picture, so the test shows that each is kept and decoded, not
  // which size is preferred.
  module.Add(RT_ICON, "SEVERAL", Directory({kRedPng, kRedPng}));
  // The same name under another type is a separate resource, so the cursor loader meets a
  // directory of its own and turns it down.
  module.Add(RT_CURSOR, "SEVERAL", Directory({kRedPng, kRedPng}));
  HICON icon = LoadIconA(&module, "SEVERAL");
  ASSERT_NE(icon, nullptr);
  // The handle's own object is looked at here because GetIconImage gives just one picture.
  const winsys::IconObject* object = winsys::IconOf(icon);
  ASSERT_EQ(object->sizes.size(), 2u);
  EXPECT_EQ(object->sizes[1].width, 4);
  EXPECT_EQ((std::vector<BYTE>(object->sizes[1].rgba.begin(), object->sizes[1].rgba.begin() + 4)),
            (std::vector<BYTE>{255, 0, 0, 255}));
  IconImage image{};
  ASSERT_TRUE(GetIconImage(icon, &image));
  EXPECT_EQ(image.width, 4);
  // A cursor is one picture.
  EXPECT_EQ(LoadCursorA(&module, "SEVERAL"), nullptr);
}

}  // namespace
