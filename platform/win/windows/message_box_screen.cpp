/*
 * Shows a message box through the system's UTF-16 call, after converting both texts and choosing
 * an icon.
 */
#include <windows.h>

#include <string>

#include "platform/win/message_box_screen.h"

namespace {
// The program's texts are UTF-8; the system's boxes take UTF-16.
std::wstring Wide(const char* text) {
  // The length -1 makes the count include the terminating zero: "abc" gives 4, and the last resize
  // leaves 3.
  const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  if (length <= 0) return std::wstring();
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), length);
  wide.resize(static_cast<std::size_t>(length - 1));
  return wide;
}

UINT Icon(MessageBoxKind kind) {
  switch (kind) {
    case MessageBoxKind::kError:
      return MB_ICONERROR;
    case MessageBoxKind::kWarning:
      return MB_ICONWARNING;
    case MessageBoxKind::kInformation:
      break;
  }
  return MB_ICONINFORMATION;
}
}  // namespace

bool ShowMessageBoxOnScreen(const char* text, const char* caption, MessageBoxKind kind) {
  // With no owner window to disable, MB_TASKMODAL blocks the thread's top-level windows instead.
  return MessageBoxW(nullptr, Wide(text).c_str(), Wide(caption).c_str(), MB_OK | MB_TASKMODAL | Icon(kind)) != 0;
}
