/*
 * Stores a small red PNG as cursor and icon resources and checks what the loaders make of it: a
 * shared handle with pixels and a hot spot, or null when the resource is missing, of the other
 * type or no readable picture.
 */
#include <gtest/gtest.h>

#include "platform/win/resources.h"
#include "red_png.h"
#include "window_fixture.h"

namespace {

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
  // Half of 4 x 2 gives the hot spot (2, 1).
  EXPECT_EQ(image.hotSpot.x, 2);  // the centre
  EXPECT_EQ(image.hotSpot.y, 1);
  EXPECT_EQ((std::vector<BYTE>(image.rgbaPixels, image.rgbaPixels + 4)), (std::vector<BYTE>{255, 0, 0, 255}));

  // Resource names match without regard to case; the module holds IDI_RED.
  HICON icon = LoadIconA(&module, "idi_red");
  ASSERT_NE(icon, nullptr);
  ASSERT_TRUE(GetIconImage(icon, &image));
  // `image` still held the cursor's 2 here, so 0 proves the call wrote the field.
  EXPECT_EQ(image.hotSpot.x, 0);

  EXPECT_EQ(LoadIconA(&module, MAKEINTRESOURCEA(5)), nullptr);  // not a picture
  EXPECT_EQ(LoadIconA(&module, MAKEINTRESOURCEA(6)), nullptr);
  EXPECT_EQ(LoadIconA(&module, "MISSING"), nullptr);
  EXPECT_EQ(LoadCursorA(&module, "IDI_RED"), nullptr);  // an icon is no cursor resource
  EXPECT_NE(LoadCursorA(nullptr, IDC_ARROW), nullptr);
  EXPECT_FALSE(GetCursorImage(LoadCursorA(nullptr, IDC_ARROW), &image));  // drawn by the display
}

}  // namespace
