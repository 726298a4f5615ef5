// The system's virtual-key codes as the window system's own.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win/keyboard.h"
#include "platform/win/windows/system_keymap.h"

namespace {

struct KeyCase {
  const char* name;
  int system;  // the system's code, as its documentation numbers it
  int ours;
};

// The rows take both ends of the digit, letter and keypad ranges, so a range that is shifted or
// cut short shows up. 0x7C lies just past F12 and must not run on into another code. Left and
// right keys fold into one: 0xA1 gives the same VK_SHIFT as 0x10.
TEST(SystemKeymap, EachSystemKeyGivesOurCodeForIt) {
  const KeyCase cases[] = {
      {"digit 0", 0x30, '0'},         {"digit 9", 0x39, '9'},
      {"letter A", 0x41, 'A'},        {"letter Z", 0x5A, 'Z'},
      {"F1", 0x70, VK_F1},            {"F10", 0x79, VK_F10},
      {"F12", 0x7B, VK_F12},          {"F13 has no code", 0x7C, VK_OTHER},
      {"keypad 0", 0x60, VK_NUMPAD0}, {"keypad 9", 0x69, VK_NUMPAD0 + 9},
      {"keypad *", 0x6A, VK_MULTIPLY}, {"keypad /", 0x6F, VK_DIVIDE},
      {"Backspace", 0x08, VK_BACK},   {"Enter", 0x0D, VK_RETURN},
      {"Escape", 0x1B, VK_ESCAPE},    {"Space", 0x20, VK_SPACE},
      {"Delete", 0x2E, VK_DELETE},    {"left", 0x25, VK_LEFT},
      {"up", 0x26, VK_UP},            {"right", 0x27, VK_RIGHT},
      {"down", 0x28, VK_DOWN},        {"Shift", 0x10, VK_SHIFT},
      {"right Shift", 0xA1, VK_SHIFT}, {"left Control", 0xA2, VK_CONTROL},
      {"Alt", 0x12, VK_MENU},         {"right Alt", 0xA5, VK_MENU},
      {"Page Up", 0x21, VK_PRIOR},    {"Page Down", 0x22, VK_NEXT},
      {"right Windows key", 0x5C, VK_LWIN}, {"semicolon", 0xBA, VK_OEM_PUNCT},
      {"quote", 0xDE, VK_OEM_PUNCT},  {"a key the system does not name", 0xE5, VK_OTHER},
  };
  for (const KeyCase& c : cases) ASSERT_EQ(VirtualKeyFromSystem(c.system), c.ours) << c.name;
}

// This is the way back from our code to the system's. Several system keys can share one of ours,
// so the answer is a list, compared here with its order.
TEST(SystemKeymap, AKeyIsHeldWhenAnySystemKeyThatGivesItIs) {
  EXPECT_EQ(SystemKeysFor(VK_LEFT), (std::vector<int>{0x25}));
  // Shift is the plain code 0x10 and the left and right ones, 0xA0 and 0xA1.
  EXPECT_EQ(SystemKeysFor(VK_SHIFT), (std::vector<int>{0x10, 0xA0, 0xA1}));
  // The mouse's buttons are no keys.
  for (int code : SystemKeysFor(VK_OTHER)) ASSERT_GE(code, 0x08) << code;
  // -1 and VK_COUNT are the nearest codes outside the range on either side; both give an empty
  // list.
  EXPECT_TRUE(SystemKeysFor(-1).empty());
  EXPECT_TRUE(SystemKeysFor(VK_COUNT).empty());
}

}  // namespace
