#include "platform/win/windows/system_keymap.h"

#include <array>

#include "platform/win/keyboard.h"

namespace {

// The system's codes, as its documentation numbers them (the header that names them cannot be
// included beside the window system's).
struct Span {
  int first;
  int last;
  int vk;  // of `first`; each later code one more, or all the same when `same`
  bool same;
};

constexpr Span kSpans[] = {
    {'0', '9', '0', false},
    {'A', 'Z', 'A', false},
    {0x70, 0x7B, VK_F1, false},       // F1 to F12
    {0x60, 0x69, VK_NUMPAD0, false},  // keypad digits
    {0x08, 0x08, VK_BACK, false},
    {0x09, 0x09, VK_TAB, false},
    {0x0D, 0x0D, VK_RETURN, false},  // the keypad's Enter too
    {0x1B, 0x1B, VK_ESCAPE, false},
    {0x20, 0x20, VK_SPACE, false},
    {0x2E, 0x2E, VK_DELETE, false},
    {0x25, 0x25, VK_LEFT, false},
    {0x26, 0x26, VK_UP, false},
    {0x27, 0x27, VK_RIGHT, false},
    {0x28, 0x28, VK_DOWN, false},
    {0x10, 0x10, VK_SHIFT, false},
    {0x11, 0x11, VK_CONTROL, false},
    {0x12, 0x12, VK_MENU, false},
    {0xA0, 0xA1, VK_SHIFT, true},    // left and right
    {0xA2, 0xA3, VK_CONTROL, true},
    {0xA4, 0xA5, VK_MENU, true},
    {0x14, 0x14, VK_CAPITAL, false},
    {0x2D, 0x2D, VK_INSERT, false},
    {0x24, 0x24, VK_HOME, false},
    {0x23, 0x23, VK_END, false},
    {0x21, 0x21, VK_PRIOR, false},
    {0x22, 0x22, VK_NEXT, false},
    {0x13, 0x13, VK_PAUSE, false},
    {0x2C, 0x2C, VK_SNAPSHOT, false},
    {0x5B, 0x5C, VK_LWIN, true},  // either Windows key
    {0x6A, 0x6A, VK_MULTIPLY, false},
    {0x6B, 0x6B, VK_ADD, false},
    {0x6D, 0x6D, VK_SUBTRACT, false},
    {0x6E, 0x6E, VK_DECIMAL, false},
    {0x6F, 0x6F, VK_DIVIDE, false},
    {0xBA, 0xC0, VK_OEM_PUNCT, true},  // ; = , - . / `
    {0xDB, 0xDF, VK_OEM_PUNCT, true},  // [ \ ] ' and the eighth
    {0xE2, 0xE2, VK_OEM_PUNCT, true},  // the key beside the left shift on some keyboards
};

// Codes 1 to 7 are the mouse's buttons and one unused: no key is ever held under them.
constexpr int kFirstKey = 0x08;

}  // namespace

int VirtualKeyFromSystem(int systemKey) {
  for (const Span& s : kSpans)
    if (systemKey >= s.first && systemKey <= s.last) return s.same ? s.vk : s.vk + (systemKey - s.first);
  return VK_OTHER;
}

const std::vector<int>& SystemKeysFor(int vk) {
  static const std::array<std::vector<int>, VK_COUNT> table = [] {
    std::array<std::vector<int>, VK_COUNT> made;
    for (int code = kFirstKey; code < 0xFF; ++code) made[static_cast<std::size_t>(VirtualKeyFromSystem(code))].push_back(code);
    return made;
  }();
  static const std::vector<int> none;
  return vk >= 0 && vk < VK_COUNT ? table[static_cast<std::size_t>(vk)] : none;
}
