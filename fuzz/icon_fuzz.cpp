// Icons and cursors: the picture bytes of a resource, which stb_image decodes as the program
// asks it to. Whatever the bytes, a picture that decodes has a size and a pixel for all of it.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/win/icon_object.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  winsys::IconObject icon;
  if (!winsys::DecodePicture(std::span<const BYTE>(data, size), icon)) {
    if (icon.width != 0 || icon.height != 0 || !icon.rgba.empty()) std::abort();
    return 0;
  }
  if (icon.width <= 0 || icon.height <= 0) std::abort();
  if (icon.rgba.size() != static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height) * 4) std::abort();
  return 0;
}
