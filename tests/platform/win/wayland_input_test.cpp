// What the Wayland source makes of what the compositor gives: the buffers' pixel size for a
// surface's logical size and scale, and the virtual key of each keysym.
#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include "platform/win/keyboard.h"
#include "platform/win/wayland/keysym_keymap.h"
#include "platform/win/wayland/pixel_size.h"

namespace {

TEST(WaylandPixelSize, IsTheLogicalSizeTimesTheScaleInWhichTheCompositorShowsIt) {
  struct Case {
    int width, height, wholeScale, scale120;
    PixelSize pixels;
  };
  const Case cases[] = {
      {1280, 720, 1, 0, {1280, 720}},
      {512, 384, 2, 0, {1024, 768}},     // the scale-2 output: every pixel of its mode
      {640, 480, 0, 0, {640, 480}},      // a scale not yet said counts as 1
      {1280, 720, 1, 180, {1920, 1080}},  // 1.5
      {1366, 768, 1, 150, {1708, 960}},   // 1.25: 1707.5 rounds up
      {1023, 5, 1, 210, {1790, 9}},       // 1.75: 1790.25 and 8.75
      {512, 384, 2, 120, {512, 384}},     // a fractional scale said wins over the output's whole one
  };
  for (const Case& c : cases) {
    ASSERT_EQ(SurfacePixelSize(c.width, c.height, c.wholeScale, c.scale120), c.pixels)
        << c.width << "x" << c.height << " scale " << c.wholeScale << " scale120 " << c.scale120;
  }
}

TEST(WaylandKeys, EveryKeysymGivesTheVirtualKeyOfItsKey) {
  struct Case {
    std::uint32_t keysym;
    int vk;
  };
  const Case cases[] = {
      {XKB_KEY_a, 'A'},           {XKB_KEY_Z, 'Z'},           {XKB_KEY_0, '0'},
      {XKB_KEY_KP_0, VK_NUMPAD0}, {XKB_KEY_KP_7, VK_NUMPAD0 + 7}, {XKB_KEY_F1, VK_F1},
      {XKB_KEY_F12, VK_F12},      {XKB_KEY_space, VK_SPACE},  {XKB_KEY_Escape, VK_ESCAPE},
      {XKB_KEY_Return, VK_RETURN}, {XKB_KEY_KP_Enter, VK_RETURN}, {XKB_KEY_ISO_Left_Tab, VK_TAB},
      {XKB_KEY_Shift_R, VK_SHIFT}, {XKB_KEY_Control_L, VK_CONTROL}, {XKB_KEY_Alt_L, VK_MENU},
      {XKB_KEY_ISO_Level3_Shift, VK_MENU}, {XKB_KEY_Super_L, VK_LWIN}, {XKB_KEY_Prior, VK_PRIOR},
      {XKB_KEY_comma, VK_OEM_PUNCT}, {XKB_KEY_asciitilde, VK_OEM_PUNCT},
      // Still a key: it ends the show as any other does.
      {XKB_KEY_adiaeresis, VK_OTHER}, {XKB_KEY_XF86AudioMute, VK_OTHER},
      {XKB_KEY_NoSymbol, VK_OTHER},  // a key the keymap gives nothing for, or no keymap yet
  };
  for (const Case& c : cases) ASSERT_EQ(VirtualKeyFromKeysym(c.keysym), c.vk) << "keysym 0x" << std::hex << c.keysym;
}

}  // namespace
