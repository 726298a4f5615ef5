// BMP picture files, as a picture named "*.BMP" is loaded onto a surface.
#include "fuzz/picture_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  LoadPictureFile(data, size, ".BMP", &CDirBitmap::CreateFromBMP, &CDirSurface::LoadBMP);
  return 0;
}
