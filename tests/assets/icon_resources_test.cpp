// The window's and the About box's icons and the show's cursor: true-colour PNG pictures with
// an alpha channel, at the sizes the window system hands out.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/assets/resource_bytes.h"

namespace {

std::uint32_t ReadBig32(std::span<const BYTE> b, std::size_t at) {
  return std::uint32_t(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}

TEST(IconResources, EveryIconAndTheCursorIsAnRgbaPng) {
  const struct {
    LPCSTR name;
    LPCSTR type;
    const char* label;
    std::uint32_t size;
  } kIcons[] = {
      {MAKEINTRESOURCEA(128), RT_ICON, "icon 128", 64},
      {"IDI_TREVOKAN", RT_ICON, "IDI_TREVOKAN", 64},
      {"IDR_VORPTYPE", RT_ICON, "IDR_VORPTYPE", 64},
      {MAKEINTRESOURCEA(129), RT_CURSOR, "cursor 129", 48},
  };
  constexpr BYTE kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (const auto& icon : kIcons) {
    SCOPED_TRACE(icon.label);
    const std::span<const BYTE> b = ResourceBytes(icon.name, icon.type);
    ASSERT_GE(b.size(), 33u) << "missing or cut short";
    ASSERT_TRUE(std::equal(std::begin(kSignature), std::end(kSignature), b.begin()));
    ASSERT_TRUE(std::equal(b.begin() + 12, b.begin() + 16, "IHDR"));
    ASSERT_EQ(ReadBig32(b, 16), icon.size);
    ASSERT_EQ(ReadBig32(b, 20), icon.size);
    ASSERT_EQ(b[24], 8);  // bits per channel
    ASSERT_EQ(b[25], 6);  // red, green, blue and alpha
  }
}

}  // namespace
