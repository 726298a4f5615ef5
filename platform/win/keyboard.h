// Virtual-key codes and the keyboard's state.
#pragma once

#include <cstdint>

#include "platform/win/wintypes.h"

using SHORT = std::int16_t;

// Letters and digits are their upper-case characters ('A' to 'Z', '0' to '9'); keys that stand
// for a control character carry it.
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_DELETE = 0x7F;
// The other keys take numbers above the characters.
constexpr int VK_LEFT = 0x80;
constexpr int VK_RIGHT = 0x81;
constexpr int VK_UP = 0x82;
constexpr int VK_DOWN = 0x83;
constexpr int VK_SHIFT = 0x84;    // either shift key
constexpr int VK_CONTROL = 0x85;  // either control key
constexpr int VK_MENU = 0x86;     // either Alt key
constexpr int VK_CAPITAL = 0x87;
constexpr int VK_INSERT = 0x88;
constexpr int VK_HOME = 0x89;
constexpr int VK_END = 0x8A;
constexpr int VK_PRIOR = 0x8B;  // page up
constexpr int VK_NEXT = 0x8C;   // page down
constexpr int VK_PAUSE = 0x8D;
constexpr int VK_SNAPSHOT = 0x8E;
constexpr int VK_LWIN = 0x8F;
constexpr int VK_F1 = 0x90;  // VK_F1 + n - 1 is Fn, up to F12
constexpr int VK_F4 = VK_F1 + 3;
constexpr int VK_F10 = VK_F1 + 9;
constexpr int VK_F12 = VK_F1 + 11;
constexpr int VK_NUMPAD0 = 0xA0;  // VK_NUMPAD0 + n is keypad digit n
constexpr int VK_MULTIPLY = 0xAA;
constexpr int VK_ADD = 0xAB;
constexpr int VK_SUBTRACT = 0xAC;
constexpr int VK_DECIMAL = 0xAD;
constexpr int VK_DIVIDE = 0xAE;
constexpr int VK_OEM_PUNCT = 0xB0;  // any punctuation key
constexpr int VK_OTHER = 0xFE;      // a key with no code of its own: it still counts as a key
constexpr int VK_COUNT = 0x100;     // every code is below this

// The key's state now: the most significant bit is set while it is held down.
SHORT GetAsyncKeyState(int vk);

// The key's state as of the last key message taken from the queue: what the program has seen so
// far, as opposed to what the keyboard says now. The most significant bit is set while it is down.
SHORT GetKeyState(int vk);

// Tests hold keys down without any event: a key counts as held when it is set down here or held
// on the event source's keyboard. Clear lets go of every key set here.
void SetTestKeyState(int vk, bool down);
void ClearTestKeyState();
