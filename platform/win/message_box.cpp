/*
 * Sends message boxes and beeps to a hook when one is set, else to the screen or terminal. A box
 * that cannot be shown on a display is written to stderr instead, and the caller gets IDOK either
 * way.
 */
#include "platform/win/message_box.h"

#include <cstdio>
#include <string>

#include "platform/win/message_box_screen.h"

namespace {
MessageBoxHook g_boxHook;
MessageBeepHook g_beepHook;

// Only bits 4 to 7 choose the icon: 0x30 gives a warning, while 0x20, 0x40 and no icon all give
// information.
MessageBoxKind Kind(UINT type) {
  switch (type & 0xF0) {
    case MB_ICONHAND:
      return MessageBoxKind::kError;
    case MB_ICONEXCLAMATION:
      return MessageBoxKind::kWarning;
    default:
      return MessageBoxKind::kInformation;
  }
}
}  // namespace

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  // The hook sees the caller's pointers as they came, null included; the defaults below apply only
  // without one.
  if (g_boxHook) return g_boxHook(owner, text, caption, type);
  const char* body = text ? text : "";
  const char* title = caption ? caption : "Error";
  if (!ShowMessageBoxOnScreen(body, title, Kind(type))) {
    std::string line = body;
    for (auto& c : line)
      if (c == '\n') c = ' ';
    std::fprintf(stderr, "%s: %s\n", title, line.c_str());
  }
  return IDOK;
}

BOOL MessageBeep(UINT type) {
  if (g_beepHook) {
    g_beepHook(type);
    return TRUE;
  }
  // The terminal bell is the nearest thing to a system beep that every desktop has.
  std::fputc('\a', stderr);
  std::fflush(stderr);
  return TRUE;
}

void SetMessageBoxHook(MessageBoxHook hook) { g_boxHook = std::move(hook); }
void SetMessageBeepHook(MessageBeepHook hook) { g_beepHook = std::move(hook); }
