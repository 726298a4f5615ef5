// Bitmap resources (packed device-independent bitmaps), as the program's pictures are loaded.
#include <vector>

#include "ddrawmgr/picture_formats.h"
#include "fuzz/picture_input.h"
#include "platform/win/resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  IDirectDraw* dd = FuzzDirectDraw();
  DibLayout layout;
  // Called directly with its result ignored, so the reader runs even when the load below fails.
  ReadPackedDib({data, size}, &layout);

  ResourceModule module;
  module.Add(RT_BITMAP, "FUZZ", std::vector<BYTE>(data, data + size));
  SetProgramModule(&module);
  CDirBitmap picture;
  if (picture.CreateFromResource(dd, "FUZZ", 0)) TouchPixels(picture);
  // The module is a local, so its registration must end before it does.
  SetProgramModule(nullptr);
  return 0;
}
