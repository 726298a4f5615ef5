// Reading the id of the window a screen-saver host lends.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/win/sdl/lent_window.h"

namespace {

struct IdCase {
  const char* text;
  std::optional<std::uint32_t> id;
};

TEST(LentWindow, OnlyAWholeDecimalOrHexadecimalIdNamesAWindow) {
  const IdCase cases[] = {
      {"4194305", 4194305u},
      {"0x400001", 0x400001u},
      {"0X7FFFFFFF", 0x7FFFFFFFu},
      {"0xabcDEF", 0xABCDEFu},
      {"010", 10u},  // decimal, not octal
      {"4294967295", 0xFFFFFFFFu},
      {"0xffffffff", 0xFFFFFFFFu},
      {"", std::nullopt},
      {"0", std::nullopt},  // no window
      {"0x0", std::nullopt},
      {"0x", std::nullopt},
      {"abc", std::nullopt},
      {"12abc", std::nullopt},
      {" 12", std::nullopt},
      {"12 ", std::nullopt},
      {"12\n", std::nullopt},
      {"+12", std::nullopt},
      {"-1", std::nullopt},
      {"0x-1", std::nullopt},
      {"0x12g", std::nullopt},
      // More than the protocol's 32 bits would name some other window once cut down.
      {"4294967296", std::nullopt},
      {"0x100200001", std::nullopt},
      {"99999999999999999999999", std::nullopt},
  };
  for (const IdCase& c : cases) ASSERT_EQ(ParseWindowId(c.text), c.id) << '"' << c.text << '"';
}

TEST(LentWindow, AnEmptyOrMissingVariableLendsNoWindow) {
  std::uint32_t id = 1;
  std::string error;
  unsetenv("XSCREENSAVER_WINDOW");
  EXPECT_FALSE(WindowLentByHost(true, id, error));
  setenv("XSCREENSAVER_WINDOW", "", 1);
  EXPECT_FALSE(WindowLentByHost(true, id, error));
  EXPECT_EQ(id, 0u);
  EXPECT_EQ(error, "");
  unsetenv("XSCREENSAVER_WINDOW");
}

TEST(LentWindow, AnUnusableValueIsReportedWithoutRepeatingIt) {
  std::uint32_t id = 1;
  std::string error;
  setenv("XSCREENSAVER_WINDOW", "\x1b]2;title\x07", 1);
  EXPECT_TRUE(WindowLentByHost(true, id, error));
  EXPECT_EQ(id, 0u);
  EXPECT_NE(error.find("XSCREENSAVER_WINDOW is not a window id"), std::string::npos) << error;
  EXPECT_EQ(error.find('\x1b'), std::string::npos);
  // A window of X cannot be drawn into on another kind of display, whatever its id.
  error.clear();
  setenv("XSCREENSAVER_WINDOW", "0x400001", 1);
  EXPECT_TRUE(WindowLentByHost(false, id, error));
  EXPECT_EQ(id, 0u);
  EXPECT_NE(error.find("not an X display"), std::string::npos) << error;
  unsetenv("XSCREENSAVER_WINDOW");
}

}  // namespace
