// CDibG: making and refilling surfaces from bitmap resources, BMP files and PCX files. Every
// picture is checked in full before the surface or its palette changes, so a damaged one is
// refused with the resource exception and leaves both as they were.
#include <cstring>
#include <functional>

#include "platform/framework/file.h"
#include "platform/win/resources.h"
#include "wingdib/dibg.h"
#include "wingdib/palette_realisation.h"
#include "wingdib/palid.h"
#include "wingdib/picture_files.h"
#include "wingdib/wingload.h"

// A picture that passed its checks: its size, its colours and how its pixels go into a created
// surface of that size.
struct CheckedPicture {
  int width = 0;
  int height = 0;
  const BYTE* colours = nullptr;             // 256 (blue, green, red, -) entries
  bool fileColours = false;                  // a file's colours also go into the colour table
  const BITMAPINFOHEADER* header = nullptr;  // a BMP file's header, which a make-operation takes
  std::function<bool(CDibG&)> writePixels;   // false: the pixels could not be read after all
};

namespace {
// A bitmap resource, loaded and locked for as long as this lives.
class LockedBitmap {
 public:
  LockedBitmap(HMODULE module, const char* name) : module_(module) {
    found_ = FindResourceA(module, name, RT_BITMAP);
    if (found_ != nullptr) loaded_ = LoadResource(module, found_);
    if (loaded_ != nullptr) bytes_ = static_cast<const BYTE*>(LockResource(loaded_));
  }
  ~LockedBitmap() {
    if (loaded_ != nullptr) FreeResource(loaded_);
  }
  LockedBitmap(const LockedBitmap&) = delete;
  LockedBitmap& operator=(const LockedBitmap&) = delete;

  bool Check(ResourcePicture& resource, CheckedPicture* picture) const {
    if (bytes_ == nullptr || !ReadResourcePicture({bytes_, SizeofResource(module_, found_)}, &resource)) return false;
    *picture = {resource.width, resource.height, resource.colours, false, nullptr, [&resource](CDibG& dib) {
                  dib.SetBits(resource.bits, DIB_BOTTOM_UP);
                  return true;
                }};
    return true;
  }

 private:
  HMODULE module_;
  HRSRC found_ = nullptr;
  HGLOBAL loaded_ = nullptr;
  const BYTE* bytes_ = nullptr;
};

struct BmpFile {
  CFile file;
  BmpHeaders headers;
  BYTE colours[kColourTableBytes];

  bool Check(const char* path, CheckedPicture* picture) {
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary) || !ReadBmpHeaders(file, &headers) ||
        !ReadBmpColourTable(file, colours))
      return false;
    const BITMAPINFOHEADER& info = headers.info;
    *picture = {info.biWidth, info.biHeight, colours, true, &info, [this](CDibG& dib) {
                  const UINT bytes = static_cast<UINT>(dib.GetImageSize());
                  if (file.Read(dib.GetBits(), bytes) != bytes) return false;
                  if (DisplayFormatState.rowOrder == DIB_TOP_DOWN) dib.FlipVertical();
                  return true;
                }};
    return true;
  }
};

struct PcxFile {
  PcxPicture coded;
  BYTE colours[kColourTableBytes];

  bool Check(const char* path, CheckedPicture* picture) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary) || !ReadPcxPicture(file, &coded) ||
        !ReadPcxPalette(file, colours))
      return false;
    // The decoder writes the top picture row first in memory, the other way round for bottom-up.
    *picture = {coded.width, coded.height, colours, true, nullptr, [this](CDibG& dib) {
                  DecodePcxRows(coded, dib.GetBits(), dib.GetStride());
                  if (DisplayFormatState.rowOrder == DIB_BOTTOM_UP) dib.FlipVertical();
                  return true;
                }};
    return true;
  }
};

// A palette not yet made takes the picture's colours, as an identity palette.
void TakeColoursIfUnmade(CPalId* palette, const BYTE* quads) {
  if (!palette->IsCreated()) palette->BuildFromRGBQuads(quads, TRUE);
}
}  // namespace

void CDibG::MakeFrom(const CheckedPicture& picture, CPalId* palette) {
  // On a created surface only a picture of its size fits; any other would leave the size that
  // the header claims and the memory behind it apart.
  if (m_bCreated && (picture.width != GetWidth() || picture.height != GetHeight())) ThrowResource();
  if (picture.header != nullptr) m_info.header = *picture.header;
  if (picture.fileColours) std::memcpy(m_info.colours, picture.colours, sizeof m_info.colours);
  TakeColoursIfUnmade(palette, picture.colours);
  PaletteRealisation realised(palette);
  CreateCore(picture.width, picture.height, palette);
  // A created surface keeps whatever header it was given; the height takes the row order's sign.
  SetHeight(picture.height);
  if (!picture.writePixels(*this)) ThrowResource();
}

void CDibG::RefillFrom(const CheckedPicture& picture, CPalId* palette) {
  if (!m_bCreated || picture.width != GetWidth() || picture.height != GetHeight()) ThrowResource();
  if (picture.fileColours) std::memcpy(m_info.colours, picture.colours, sizeof m_info.colours);
  TakeColoursIfUnmade(palette, picture.colours);
  PaletteRealisation realised(palette);
  if (!picture.writePixels(*this)) ThrowResource();
  if (picture.fileColours && ColoursAreIndices()) WriteIndexColours();
}

void CDibG::LoadFromResource(const char* name, CPalId* palette) {
  const LockedBitmap bitmap(GetResourceModule(), name);
  ResourcePicture resource;
  CheckedPicture picture;
  if (!bitmap.Check(resource, &picture)) ThrowResource();
  MakeFrom(picture, palette);
}

void CDibG::ReloadFromResource(const char* name, CPalId* palette) {
  const LockedBitmap bitmap(GetResourceModule(), name);
  ResourcePicture resource;
  CheckedPicture picture;
  if (!bitmap.Check(resource, &picture)) ThrowResource();
  RefillFrom(picture, palette);
}

void CDibG::LoadFromBMP(const char* path, CPalId* palette) {
  BmpFile bmp;
  CheckedPicture picture;
  if (!bmp.Check(path, &picture)) ThrowResource();
  MakeFrom(picture, palette);
}

void CDibG::ReloadFromBMP(const char* path, CPalId* palette) {
  BmpFile bmp;
  CheckedPicture picture;
  if (!bmp.Check(path, &picture)) ThrowResource();
  RefillFrom(picture, palette);
}

void CDibG::LoadFromPCX(const char* path, CPalId* palette) {
  PcxFile pcx;
  CheckedPicture picture;
  if (!pcx.Check(path, &picture)) ThrowResource();
  MakeFrom(picture, palette);
}

void CDibG::ReloadFromPCX(const char* path, CPalId* palette) {
  PcxFile pcx;
  CheckedPicture picture;
  if (!pcx.Check(path, &picture)) ThrowResource();
  RefillFrom(picture, palette);
}
