// PCX picture files, as a picture named "*.PCX" is loaded onto a surface.
#include "fuzz/picture_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  LoadPictureFile(data, size, ".PCX", &CDirBitmap::CreateFromPCX, &CDirSurface::LoadPCX);
  return 0;
}
