// Icons and cursors: a resource's bytes as the program reads them, its pictures found (one PNG,
// or an icon directory of them) and each decoded by stb_image. Whatever the bytes, every picture
// found lies inside them, and one that decodes has a size and a pixel for all of it.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/win/icon_object.h"
#include "platform/win/icon_pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const BYTE> resource(data, size);
  for (const IconPicture& picture : IconPictures(resource)) {
    if (picture.png.data() < data || picture.png.data() + picture.png.size() > data + size) std::abort();
    if (picture.width <= 0 || picture.height <= 0) std::abort();
    winsys::IconObject::Picture decoded;
    if (!winsys::DecodePicture(picture.png, decoded)) {
      if (decoded.width != 0 || decoded.height != 0 || !decoded.rgba.empty()) std::abort();
      continue;
    }
    if (decoded.width <= 0 || decoded.height <= 0) std::abort();
    if (decoded.rgba.size() != static_cast<std::size_t>(decoded.width) * static_cast<std::size_t>(decoded.height) * 4)
      std::abort();
  }
  return 0;
}
