#include "platform/ddraw/sdl/hardware_renderer.h"

#include <SDL_syswm.h>
#include <dirent.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>

bool HasGraphicsDevice(const char* folder) {
  DIR* devices = opendir(folder);
  if (devices == nullptr) return false;
  bool found = false;
  while (const dirent* entry = readdir(devices)) {
    if (std::strncmp(entry->d_name, "card", 4) == 0 || std::strncmp(entry->d_name, "renderD", 7) == 0) {
      found = true;
      break;
    }
  }
  closedir(devices);
  return found;
}

bool HasHardwareRenderer(SDL_Window* window) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  // Drivers without a window system have no renderer but software.
  if (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0) return false;
  // Elsewhere than on X the renderer is left to SDL's own choice.
  if (std::strcmp(driver, "x11") != 0) return true;
  const char* forcedSoftware = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  if (forcedSoftware != nullptr && *forcedSoftware != '\0' && std::strcmp(forcedSoftware, "0") != 0) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  // An X server hands its clients the graphics device through DRI3 or DRI2, or offers the
  // vendor's own direct rendering; without any of them OpenGL is drawn by the processor. Servers
  // offer DRI2 even with no device behind it (the dummy driver, many virtual machines), so DRI
  // counts only when this machine has a graphics device to open.
  Display* display = info.info.x11.display;
  int opcode = 0;
  int event = 0;
  int error = 0;
  if (XQueryExtension(display, "NV-GLX", &opcode, &event, &error)) return true;
  if (!HasGraphicsDevice("/dev/dri")) return false;
  for (const char* extension : {"DRI3", "DRI2"}) {
    if (XQueryExtension(display, extension, &opcode, &event, &error)) return true;
  }
  return false;
}
