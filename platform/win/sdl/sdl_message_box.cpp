#include <SDL.h>

#include "platform/win/message_box_screen.h"

namespace {
Uint32 SdlFlags(MessageBoxKind kind) {
  switch (kind) {
    case MessageBoxKind::kError:
      return SDL_MESSAGEBOX_ERROR;
    case MessageBoxKind::kWarning:
      return SDL_MESSAGEBOX_WARNING;
    case MessageBoxKind::kInformation:
      break;
  }
  return SDL_MESSAGEBOX_INFORMATION;
}
}  // namespace

bool ShowMessageBoxOnScreen(const char* text, const char* caption, MessageBoxKind kind) {
  // The box needs the video subsystem; it is brought up just for it when nothing else has.
  const bool hadVideo = SDL_WasInit(SDL_INIT_VIDEO) != 0;
  const bool haveVideo = hadVideo || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  const bool shown = haveVideo && SDL_ShowSimpleMessageBox(SdlFlags(kind), caption, text, nullptr) == 0;
  if (haveVideo && !hadVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return shown;
}
