/*
 * Turns an XKB keysym into a Windows virtual-key code: runs of letters, digits, function and
 * keypad keys by offset, then single keys by a switch, then leftover ASCII as punctuation.
 */
#include "platform/win/wayland/keysym_keymap.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include "platform/win/keyboard.h"

int VirtualKeyFromKeysym(std::uint32_t keysym) {
  if (keysym >= XKB_KEY_a && keysym <= XKB_KEY_z) return 'A' + static_cast<int>(keysym - XKB_KEY_a);
  // Shift or Caps Lock can make the keysym upper-case; both cases must give the same key, so
  // XKB_KEY_b and XKB_KEY_B are both 'B'.
  if (keysym >= XKB_KEY_A && keysym <= XKB_KEY_Z) return 'A' + static_cast<int>(keysym - XKB_KEY_A);
  if (keysym >= XKB_KEY_0 && keysym <= XKB_KEY_9) return '0' + static_cast<int>(keysym - XKB_KEY_0);
  if (keysym >= XKB_KEY_F1 && keysym <= XKB_KEY_F12) return VK_F1 + static_cast<int>(keysym - XKB_KEY_F1);
  // XKB numbers the keypad digits from 0 upwards, so one run covers all ten: XKB_KEY_KP_7 gives
  // VK_NUMPAD0 + 7.
  if (keysym >= XKB_KEY_KP_0 && keysym <= XKB_KEY_KP_9) return VK_NUMPAD0 + static_cast<int>(keysym - XKB_KEY_KP_0);
  switch (keysym) {
    case XKB_KEY_BackSpace: return VK_BACK;
    case XKB_KEY_Tab:
    // Shift+Tab commonly arrives as this keysym, and it is still the Tab key.
    case XKB_KEY_ISO_Left_Tab: return VK_TAB;
    case XKB_KEY_Return:
    case XKB_KEY_KP_Enter: return VK_RETURN;
    case XKB_KEY_Escape: return VK_ESCAPE;
    case XKB_KEY_space: return VK_SPACE;
    case XKB_KEY_Delete: return VK_DELETE;
    case XKB_KEY_Left: return VK_LEFT;
    case XKB_KEY_Right: return VK_RIGHT;
    case XKB_KEY_Up: return VK_UP;
    case XKB_KEY_Down: return VK_DOWN;
    case XKB_KEY_Shift_L:
    case XKB_KEY_Shift_R: return VK_SHIFT;
    case XKB_KEY_Control_L:
    case XKB_KEY_Control_R: return VK_CONTROL;
    case XKB_KEY_Alt_L:
    case XKB_KEY_Alt_R:
    // The level-3 shift is what layouts with AltGr put on the right Alt key.
    case XKB_KEY_ISO_Level3_Shift: return VK_MENU;
    case XKB_KEY_Caps_Lock: return VK_CAPITAL;
    case XKB_KEY_Insert: return VK_INSERT;
    case XKB_KEY_Home: return VK_HOME;
    case XKB_KEY_End: return VK_END;
    case XKB_KEY_Prior: return VK_PRIOR;
    case XKB_KEY_Next: return VK_NEXT;
    case XKB_KEY_Pause: return VK_PAUSE;
    case XKB_KEY_Print: return VK_SNAPSHOT;
    case XKB_KEY_Super_L:
    case XKB_KEY_Super_R: return VK_LWIN;
    case XKB_KEY_KP_Multiply: return VK_MULTIPLY;
    case XKB_KEY_KP_Add: return VK_ADD;
    case XKB_KEY_KP_Subtract: return VK_SUBTRACT;
    case XKB_KEY_KP_Decimal: return VK_DECIMAL;
    case XKB_KEY_KP_Divide: return VK_DIVIDE;
    default: break;
  }
  // Printable ASCII keysyms are the characters themselves.
  if (keysym > XKB_KEY_space && keysym < 0x7F) return VK_OEM_PUNCT;
  // Keysyms outside ASCII, such as accented letters, end here.
  return VK_OTHER;
}
