#include <gtest/gtest.h>

#include "platform/win/resources.h"
#include "window_fixture.h"

namespace {

// A 4 x 2 picture, every pixel opaque red.
const std::vector<BYTE> kRedPng = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
    0x04, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x7F, 0xA8, 0x7D, 0x63, 0x00, 0x00, 0x00, 0x12, 0x49,
    0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0, 0x1F, 0x19, 0x33, 0xA0, 0x0B, 0x00, 0x00, 0x0F, 0x21,
    0x0F, 0xF1, 0x04, 0x37, 0xC6, 0x9F, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

TEST(CursorsAndIcons, ComeFromPngResourcesAndAreShared) {
  ResourceModule module;
  module.Add(RT_CURSOR, MAKEINTRESOURCEA(129), kRedPng);
  module.Add(RT_ICON, "IDI_RED", kRedPng);
  module.Add(RT_ICON, MAKEINTRESOURCEA(5), {1, 2, 3, 4});
  module.Add(RT_ICON, MAKEINTRESOURCEA(6), {'P', '5'});  // a picture form the decoder reads as no pixels

  HCURSOR cursor = LoadCursorA(&module, MAKEINTRESOURCEA(129));
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(LoadCursorA(&module, MAKEINTRESOURCEA(129)), cursor);
  IconImage image{};
  ASSERT_TRUE(GetCursorImage(cursor, &image));
  EXPECT_EQ(image.width, 4);
  EXPECT_EQ(image.height, 2);
  EXPECT_EQ(image.hotSpot.x, 2);  // the centre
  EXPECT_EQ(image.hotSpot.y, 1);
  EXPECT_EQ((std::vector<BYTE>(image.rgbaPixels, image.rgbaPixels + 4)), (std::vector<BYTE>{255, 0, 0, 255}));

  HICON icon = LoadIconA(&module, "idi_red");
  ASSERT_NE(icon, nullptr);
  ASSERT_TRUE(GetIconImage(icon, &image));
  EXPECT_EQ(image.hotSpot.x, 0);

  EXPECT_EQ(LoadIconA(&module, MAKEINTRESOURCEA(5)), nullptr);  // not a picture
  EXPECT_EQ(LoadIconA(&module, MAKEINTRESOURCEA(6)), nullptr);
  EXPECT_EQ(LoadIconA(&module, "MISSING"), nullptr);
  EXPECT_EQ(LoadCursorA(&module, "IDI_RED"), nullptr);  // an icon is no cursor resource
  EXPECT_NE(LoadCursorA(nullptr, IDC_ARROW), nullptr);
  EXPECT_FALSE(GetCursorImage(LoadCursorA(nullptr, IDC_ARROW), &image));  // drawn by the display
}

}  // namespace
