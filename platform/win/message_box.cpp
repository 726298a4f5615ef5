#include "platform/win/message_box.h"

#include <SDL.h>

#include <cstdio>
#include <string>

namespace {
MessageBoxHook g_boxHook;
MessageBeepHook g_beepHook;

Uint32 SdlFlags(UINT type) {
  switch (type & 0xF0) {
    case MB_ICONHAND:
      return SDL_MESSAGEBOX_ERROR;
    case MB_ICONEXCLAMATION:
      return SDL_MESSAGEBOX_WARNING;
    default:
      return SDL_MESSAGEBOX_INFORMATION;
  }
}
}  // namespace

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  if (g_boxHook) return g_boxHook(owner, text, caption, type);
  const char* body = text ? text : "";
  const char* title = caption ? caption : "Error";
  // The box needs the video subsystem; it is brought up just for it when nothing else has.
  const bool hadVideo = SDL_WasInit(SDL_INIT_VIDEO) != 0;
  const bool haveVideo = hadVideo || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  const bool shown = haveVideo && SDL_ShowSimpleMessageBox(SdlFlags(type), title, body, nullptr) == 0;
  if (haveVideo && !hadVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (!shown) {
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
