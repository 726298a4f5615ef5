// Reading the id of the window a screen-saver host lends.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "platform/win/window_id.h"

namespace {

struct IdCase {
  const char* text;
  std::optional<std::uint32_t> id;
};

TEST(WindowId, OnlyAWholeDecimalOrHexadecimalIdNamesAWindow) {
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

}  // namespace
