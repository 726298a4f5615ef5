/*
 * Measures and checks picture data before a surface takes it. The BMP and packed-bitmap readers
 * take the sizes from the header, refuse unusable ones, and prove that the rows fit before they
 * fill in the layout. For PCX the file gives only a block of coded bytes, so whether the rows are
 * complete shows when DecodePcxRows runs over them. A layout is written only on success.
 */
#include "ddrawmgr/picture_formats.h"

#include <cstring>

#include "platform/win/little_endian.h"
#include "platform/win/pcx_format.h"
#include "platform/win/strings.h"

namespace {
constexpr DWORD kBmpFileHeaderSize = 14;
constexpr DWORD kBmpInfoHeaderSize = 40;
constexpr DWORD kDibColourTableSize = 256 * 4;

DWORD Dword32At(const BYTE* p) { return static_cast<DWORD>(LittleEndianInt32(p)); }
}  // namespace

// Zero and negative sides are refused, so a bitmap stored top-down with a negative height is too.
// The limit also bounds the products computed from these sizes: 16384 * 16384 is 268435456.
BOOL IsPictureSize(long long width, long long height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide;
}

PictureReader ChoosePictureReader(const char* name) {
  // A null name has no dot and so counts as a resource name. With several dots the last decides:
  // "sky.old.bmp" is a BMP file.
  const char* dot = name ? std::strrchr(name, '.') : nullptr;
  if (dot == nullptr) return PictureReader::Resource;
  if (lstrcmpiA(dot, ".BMP") == 0) return PictureReader::Bmp;
  if (lstrcmpiA(dot, ".PCX") == 0) return PictureReader::Pcx;
  return PictureReader::Resource;
}

BOOL ReadBmpLayout(CFile& file, BmpLayout* layout) {
  BYTE fileHeader[kBmpFileHeaderSize];
  BYTE infoHeader[kBmpInfoHeaderSize];
  if (file.Read(fileHeader, sizeof fileHeader) != sizeof fileHeader ||
      file.Read(infoHeader, sizeof infoHeader) != sizeof infoHeader) {
    return FALSE;
  }
  const long long width = LittleEndianInt32(infoHeader + 4);
  const long long height = LittleEndianInt32(infoHeader + 8);
  if (!IsPictureSize(width, height)) return FALSE;
  const DWORD offset = Dword32At(fileHeader + 10);
  // The sum is made in 64 bits, so a huge offset cannot wrap round and pass. With offset 1078 and
  // a 64 by 32 picture the file needs at least 1078 + 2048 = 3126 bytes.
  if (static_cast<unsigned long long>(offset) + width * height > file.GetLength()) return FALSE;
  *layout = {static_cast<int>(width), static_cast<int>(height), offset};
  return TRUE;
}

BOOL ReadPcxData(CFile& file, PcxLayout* layout, std::vector<BYTE>* coded) {
  BYTE header[kPcxHeaderBytes];
  if (file.Read(header, sizeof header) != sizeof header) return FALSE;
  const auto [width, height, bytesPerLine] = PcxSizesOf(header);
  // A row shorter than the picture would leave pixels without data.
  if (!IsPictureSize(width, height) || bytesPerLine < width) return FALSE;
  const DWORD length = file.GetLength();
  // Tested before the subtraction, which is unsigned and would wrap for a short file. A file of
  // 1000 bytes leaves 1000 - 128 - 768 = 104 coded bytes.
  if (length < kPcxHeaderBytes + kPcxPaletteBytes) return FALSE;
  const DWORD codedSize = length - kPcxHeaderBytes - kPcxPaletteBytes;
  coded->assign(codedSize, 0);
  if (file.Seek(kPcxHeaderBytes, CFile::begin) != static_cast<LONG>(kPcxHeaderBytes) ||
      file.Read(coded->data(), codedSize) != codedSize) {
    return FALSE;
  }
  *layout = {width, height, bytesPerLine};
  return TRUE;
}

BOOL DecodePcxRows(std::span<const BYTE> coded, const PcxLayout& layout, BYTE* out, int pitch) {
  // A run reaching past the row's end is cut there; only the picture's width lands.
  return DecodePcxRuns(coded, layout.height, layout.bytesPerLine, layout.width, out, pitch);
}

BOOL ReadPackedDib(std::span<const BYTE> data, DibLayout* layout) {
  if (data.size() < kBmpInfoHeaderSize) return FALSE;
  const DWORD headerSize = Dword32At(data.data());
  const long long width = LittleEndianInt32(data.data() + 4);
  const long long height = LittleEndianInt32(data.data() + 8);
  if (!IsPictureSize(width, height)) return FALSE;
  // The rows start after the header's own stated size, not a fixed 40 bytes; a 40-byte header puts
  // them at 40 + 1024 = 1064. The resulting pointer lies inside the caller's data, which must
  // outlive the layout.
  const unsigned long long bitsAt = static_cast<unsigned long long>(headerSize) + kDibColourTableSize;
  if (bitsAt + width * height > data.size()) return FALSE;
  *layout = {static_cast<int>(width), static_cast<int>(height), data.data() + bitsAt};
  return TRUE;
}
