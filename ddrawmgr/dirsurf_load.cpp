// Filling surfaces from pictures: BMP and PCX files and the program's bitmap resources. A
// picture is measured and checked in full before any pixel of the surface changes, so that a
// damaged picture leaves the surface as it was.
#include <functional>

#include "ddrawmgr/dirsurf.h"
#include "ddrawmgr/picture_formats.h"
#include "platform/framework/exceptions.h"
#include "platform/framework/file.h"
#include "platform/win/resources.h"

namespace {
// Gets the surface ready for a picture of that size: either checks that it has that size, or
// makes it at that size.
using PrepareSurface = std::function<BOOL(int width, int height)>;

// The file object raises its exception for a read or seek that the system refuses (a folder given
// as a picture, a failing disk); to a picture reader that is one more unreadable file.
template <typename Step>
BOOL Readable(Step step) {
  try {
    return step();
  } catch (CFileException* e) {
    e->Delete();
    return FALSE;
  }
}

BOOL FillFromBmp(CDirSurface& surface, const char* fileName, const PrepareSurface& prepare) {
  CFile file;
  BmpLayout layout;
  if (!file.Open(fileName, CFile::modeRead | CFile::typeBinary) ||
      !Readable([&] { return ReadBmpLayout(file, &layout); }) || !prepare(layout.width, layout.height) ||
      !Readable([&] { return file.Seek(static_cast<LONG>(layout.bitsOffset), CFile::begin) >= 0 ? TRUE : FALSE; })) {
    return FALSE;
  }
  BYTE* pixels = surface.Lock();
  if (pixels == nullptr) return FALSE;
  const UINT width = static_cast<UINT>(layout.width);
  const BOOL read = Readable([&] {
    if (surface.IsContiguous()) {
      // One read for the whole picture; it arrives bottom row first and is turned afterwards.
      const UINT size = width * static_cast<UINT>(layout.height);
      return file.Read(pixels, size) == size ? TRUE : FALSE;
    }
    for (int row = layout.height - 1; row >= 0; --row) {
      if (file.Read(pixels + surface.GetRowOffset(row), width) != width) return FALSE;
    }
    return TRUE;
  });
  // A surface left locked refuses every blit: it holds no usable picture.
  const BOOL unlocked = surface.Unlock() == DD_OK ? TRUE : FALSE;
  if (read && unlocked && surface.IsContiguous()) surface.FlipVertical();
  return read && unlocked;
}

BOOL FillFromPcx(CDirSurface& surface, const char* fileName, const PrepareSurface& prepare) {
  CFile file;
  PcxLayout layout;
  std::vector<BYTE> coded;
  if (!file.Open(fileName, CFile::modeRead | CFile::typeBinary) ||
      !Readable([&] { return ReadPcxData(file, &layout, &coded); }) || !DecodePcxRows(coded, layout, nullptr, 0) ||
      !prepare(layout.width, layout.height)) {
    return FALSE;
  }
  BYTE* pixels = surface.Lock();
  if (pixels == nullptr) return FALSE;
  DecodePcxRows(coded, layout, pixels, surface.GetRowOffset(1));
  return surface.Unlock() == DD_OK ? TRUE : FALSE;
}

BOOL FillFromResource(CDirSurface& surface, const char* resourceName, const PrepareSurface& prepare) {
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC found = FindResourceA(module, resourceName, RT_BITMAP);
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  if (loaded == nullptr) return FALSE;
  const auto* start = static_cast<const BYTE*>(LockResource(loaded));
  DibLayout layout;
  const BOOL filled = start && ReadPackedDib({start, SizeofResource(module, found)}, &layout) &&
                      prepare(layout.width, layout.height) && surface.CopyDIBBits(layout.bits, 2) == DD_OK;
  FreeResource(loaded);
  return filled;
}

PrepareSurface SameSizeAs(const CDirSurface& surface) {
  return [&surface](int width, int height) {
    return surface.GetWidth() == width && surface.GetHeight() == height ? TRUE : FALSE;
  };
}
}  // namespace

BOOL CDirSurface::Load(const char* name) {
  switch (ChoosePictureReader(name)) {
    case PictureReader::Bmp:
      return LoadBMP(name);
    case PictureReader::Pcx:
      return LoadPCX(name);
    case PictureReader::Resource:
      break;
  }
  return LoadBitmapResource(name);
}

BOOL CDirSurface::LoadBMP(const char* fileName) { return FillFromBmp(*this, fileName, SameSizeAs(*this)); }
BOOL CDirSurface::LoadPCX(const char* fileName) { return FillFromPcx(*this, fileName, SameSizeAs(*this)); }
BOOL CDirSurface::LoadBitmapResource(const char* resourceName) {
  return FillFromResource(*this, resourceName, SameSizeAs(*this));
}

namespace {
// A picture that fails after its surface was made gives the surface up again.
BOOL MadeOrReleased(CDirSurface& surface, BOOL made) {
  if (!made) surface.ReleaseSurface();
  return made;
}
}  // namespace

BOOL CDirBitmap::CreateFromBMP(IDirectDraw* dd, const char* fileName, DWORD extraCaps) {
  auto make = [=, this](int width, int height) { return CreateForPicture(dd, width, height, extraCaps); };
  return MadeOrReleased(*this, FillFromBmp(*this, fileName, make));
}

BOOL CDirBitmap::CreateFromPCX(IDirectDraw* dd, const char* fileName, DWORD extraCaps) {
  auto make = [=, this](int width, int height) { return CreateForPicture(dd, width, height, extraCaps); };
  return MadeOrReleased(*this, FillFromPcx(*this, fileName, make));
}

BOOL CDirBitmap::CreateFromResource(IDirectDraw* dd, const char* resourceName, DWORD extraCaps) {
  auto make = [=, this](int width, int height) { return CreateForPicture(dd, width, height, extraCaps); };
  return MadeOrReleased(*this, FillFromResource(*this, resourceName, make));
}
