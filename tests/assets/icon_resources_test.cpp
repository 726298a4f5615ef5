// The window's and the About box's icons and the show's cursor: true-colour PNG pictures with
// an alpha channel, at the sizes the window system hands out; the program's own at every size.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "assets/icons.h"
#include "platform/win/icon_pictures.h"
#include "tests/assets/resource_bytes.h"

namespace {

std::uint32_t ReadBig32(std::span<const BYTE> b, std::size_t at) {
  return std::uint32_t(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}

// Each picture a true-colour PNG with alpha of its size.
void ExpectRgbaPng(std::span<const BYTE> b, std::uint32_t size) {
  constexpr BYTE kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  ASSERT_GE(b.size(), 33u) << "missing or cut short";
  EXPECT_TRUE(std::equal(std::begin(kSignature), std::end(kSignature), b.begin()));
  EXPECT_TRUE(std::equal(b.begin() + 12, b.begin() + 16, "IHDR"));
  EXPECT_EQ(ReadBig32(b, 16), size);
  EXPECT_EQ(ReadBig32(b, 20), size);
  EXPECT_EQ(b[24], 8);  // bits per channel
  EXPECT_EQ(b[25], 6);  // red, green, blue and alpha
}

TEST(IconResources, EveryIconAndTheCursorIsAnRgbaPng) {
  const struct {
    LPCSTR name;
    LPCSTR type;
    const char* label;
    std::uint32_t size;
  } kIcons[] = {
      {"IDI_TREVOKAN", RT_ICON, "IDI_TREVOKAN", 64},
      {"IDR_VORPTYPE", RT_ICON, "IDR_VORPTYPE", 64},
      {MAKEINTRESOURCEA(129), RT_CURSOR, "cursor 129", 48},
  };
  for (const auto& icon : kIcons) {
    SCOPED_TRACE(icon.label);
    ExpectRgbaPng(ResourceBytes(icon.name, icon.type), icon.size);
  }
}

TEST(IconResources, TheProgramsIconHoldsEverySizeTheDesktopAsksFor) {
  const std::vector<IconPicture> pictures = IconPictures(ResourceBytes(MAKEINTRESOURCEA(128), RT_ICON));
  ASSERT_EQ(pictures.size(), std::size(kProgramIconSizes));
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    SCOPED_TRACE("icon 128 at " + std::to_string(kProgramIconSizes[i]));
    ExpectRgbaPng(pictures[i].png, static_cast<std::uint32_t>(kProgramIconSizes[i]));
  }
}

}  // namespace
