// Which window a screen-saver host lends on X.
#include <gtest/gtest.h>

#include <string>

#include "platform/win/sdl/lent_window.h"

namespace {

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
