/*
 * Checks the case-insensitive order lstrcmpiA gives to pairs of strings.
 */
#include "platform/win/strings.h"

#include <gtest/gtest.h>

TEST(lstrcmpiA, IgnoresCaseAndOrdersByCharacter) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"s", "S", 0}, {"Sound", "sOUND", 0}, {"", "", 0}, {"s", "sx", -1}, {"c", "s", -1}, {"t", "S", 1},
  };
  for (const auto& c : cases) {
    const int r = lstrcmpiA(c.a, c.b);
    // Reduces the result to -1, 0 or 1, as only its sign matters.
    ASSERT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
  }
}
