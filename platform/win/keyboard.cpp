// The keyboard's state: keys held on the event source's keyboard, or set by a test.
#include "platform/win/keyboard.h"

#include "platform/win/event_source.h"
#include "platform/win/window_system.h"

namespace {
bool g_testHeld[VK_COUNT] = {};
bool g_seenDown[VK_COUNT] = {};

SHORT Answer(bool down) { return down ? static_cast<SHORT>(-0x8000) : SHORT{0}; }
}  // namespace

namespace winsys {

void NoteKeyMessage(int vk, bool down) {
  if (vk >= 0 && vk < VK_COUNT) g_seenDown[vk] = down;
}

void ResetSeenKeys() {
  for (bool& down : g_seenDown) down = false;
}

}  // namespace winsys

SHORT GetKeyState(int vk) { return vk >= 0 && vk < VK_COUNT ? Answer(g_seenDown[vk]) : SHORT{0}; }

SHORT GetAsyncKeyState(int vk) {
  if (vk < 0 || vk >= VK_COUNT) return 0;
  return Answer(g_testHeld[vk] || CurrentEventSource().IsKeyDown(vk));
}

void SetTestKeyState(int vk, bool down) {
  if (vk >= 0 && vk < VK_COUNT) g_testHeld[vk] = down;
}

void ClearTestKeyState() {
  for (bool& held : g_testHeld) held = false;
}
