/*
 * Lists the fixed low-resolution modes at the desktop's refresh rate, then the desktop's own mode
 * unless already among them.
 */
#include <algorithm>

#include "platform/ddraw/backend.h"

std::vector<DisplayMode> OfferedModes(const DisplayMode& desktop) {
  std::vector<DisplayMode> modes = {{320, 200, 8, desktop.refreshRate},
                                    {640, 480, 8, desktop.refreshRate},
                                    {640, 480, 16, desktop.refreshRate},
                                    {640, 480, 32, desktop.refreshRate}};
  // Refresh rate needs no test, being copied from desktop: 640x480x32 adds nothing, 1920x1080x32
  // becomes a fifth entry.
  const bool listed = std::any_of(modes.begin(), modes.end(), [&](const DisplayMode& m) {
    return m.width == desktop.width && m.height == desktop.height && m.bitsPerPixel == desktop.bitsPerPixel;
  });
  if (!listed) modes.push_back(desktop);
  return modes;
}
