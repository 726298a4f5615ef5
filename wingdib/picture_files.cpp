/*
 * Reads 8-bit pictures from a resource or an open file and answers FALSE at the first size or
 * length that does not fit. Sides are checked before they are multiplied, and lengths before data
 * is read or pointed into. The resource reader hands out pointers into the caller's bytes, while
 * the PCX reader copies the coded rows and test-decodes them once. The colour readers seek to
 * their own place, so they do not depend on a picture having been read before.
 */
#include "wingdib/picture_files.h"

#include <algorithm>
#include <cstring>

#include "platform/win/little_endian.h"
#include "platform/win/pcx_format.h"

namespace {
constexpr DWORD kBmpHeadersBytes = 14 + 40;
constexpr DWORD kBmpBitsAt = kBmpHeadersBytes + kColourTableBytes;

// Zero and negative sides fail, which also refuses bitmaps that mark top-down rows with a negative
// height.
bool IsSide(long long side) { return side > 0 && side <= kMaxDibSide; }

unsigned long long ImageBytes(int width, int height) {
  return static_cast<unsigned long long>(DibStride(width)) * static_cast<unsigned long long>(height);
}
}  // namespace

BOOL ReadResourcePicture(std::span<const BYTE> data, ResourcePicture* picture) {
  if (data.size() < sizeof(BITMAPINFOHEADER)) return FALSE;
  const DWORD headerSize = static_cast<DWORD>(LittleEndianInt32(data.data()));
  const int width = LittleEndianInt32(data.data() + 4);
  const int height = LittleEndianInt32(data.data() + 8);
  if (headerSize < sizeof(BITMAPINFOHEADER) || !IsSide(width) || !IsSide(height)) return FALSE;
  // Added in 64 bits because the header size comes from the data: 0xFFFFFFF0 plus 1024 would wrap
  // to 1008 in 32 bits and pass the length check.
  const unsigned long long bitsAt = static_cast<unsigned long long>(headerSize) + kColourTableBytes;
  if (bitsAt + ImageBytes(width, height) > data.size()) return FALSE;
  *picture = {width, height, data.data() + sizeof(BITMAPINFOHEADER), data.data() + bitsAt};
  return TRUE;
}

BOOL ReadBmpHeaders(CFile& file, BmpHeaders* headers) {
  BYTE bytes[kBmpHeadersBytes];
  // Reads from the current position without seeking, so the file must stand at its start.
  if (file.Read(bytes, sizeof bytes) != sizeof bytes) return FALSE;
  std::memcpy(headers->fileHeader, bytes, sizeof headers->fileHeader);
  // Copied rather than cast, since the header begins at byte 14, which is not aligned for its
  // 32-bit fields.
  std::memcpy(&headers->info, bytes + sizeof headers->fileHeader, sizeof headers->info);
  const BITMAPINFOHEADER& info = headers->info;
  // The pixels are read as 8-bit rows right behind a 40-byte header and a full colour table; a
  // header that says otherwise would have them read as something they are not.
  if (info.biSize != sizeof(BITMAPINFOHEADER) || info.biPlanes != 1 || info.biBitCount != 8 ||
      info.biCompression != BI_RGB || !IsSide(info.biWidth) || !IsSide(info.biHeight))
    return FALSE;
  return kBmpBitsAt + ImageBytes(info.biWidth, info.biHeight) <= file.GetLength();
}

BOOL ReadBmpColourTable(CFile& file, BYTE* quads) {
  return file.Seek(kBmpHeadersBytes, CFile::begin) == static_cast<LONG>(kBmpHeadersBytes) &&
         file.Read(quads, kColourTableBytes) == static_cast<UINT>(kColourTableBytes);
}

BOOL ReadPcxPicture(CFile& file, PcxPicture* picture) {
  BYTE header[kPcxHeaderBytes];
  if (file.Seek(0, CFile::begin) != 0 || file.Read(header, sizeof header) != sizeof header) return FALSE;
  const auto [width, height, bytesPerLine] = PcxSizesOf(header);
  // Rows shorter than the picture would leave its right-hand pixels without data.
  if (!IsSide(width) || !IsSide(height) || bytesPerLine < width) return FALSE;
  const DWORD length = file.GetLength();
  if (length < kPcxHeaderBytes + kPcxPaletteBytes) return FALSE;
  picture->width = width;
  picture->height = height;
  picture->bytesPerLine = bytesPerLine;
  // The length check above keeps this subtraction from wrapping. A file of 1000 bytes leaves 1000
  // - 128 - 768 = 104 coded bytes, read from where the header read stopped.
  picture->coded.assign(length - kPcxHeaderBytes - kPcxPaletteBytes, 0);
  const UINT wanted = static_cast<UINT>(picture->coded.size());
  if (file.Read(picture->coded.data(), wanted) != wanted) return FALSE;
  // A null output makes this a trial run over the sizes and bytes just stored; on FALSE the
  // picture may already be filled in.
  return DecodePcxRows(*picture, nullptr, static_cast<int>(DibStride(width)));
}

BOOL ReadPcxPalette(CFile& file, BYTE* quads) {
  const DWORD length = file.GetLength();
  if (length < kPcxHeaderBytes + kPcxPaletteBytes) return FALSE;
  const LONG at = static_cast<LONG>(length - kPcxPaletteBytes);
  BYTE rgb[kPcxPaletteBytes];
  if (file.Seek(at, CFile::begin) != at || file.Read(rgb, sizeof rgb) != sizeof rgb) return FALSE;
  for (int i = 0; i < 256; ++i) {
    // Red and blue change places: entry 1 moves bytes 3, 4, 5 of the file's palette to bytes 6, 5,
    // 4 of the quads.
    quads[4 * i] = rgb[3 * i + 2];
    quads[4 * i + 1] = rgb[3 * i + 1];
    quads[4 * i + 2] = rgb[3 * i];
    quads[4 * i + 3] = 0;
  }
  return TRUE;
}

BOOL DecodePcxRows(const PcxPicture& picture, BYTE* out, int stride) {
  // With 102 bytes per line and a stride of 100, 100 bytes of each row are kept, so no row spills
  // into the next.
  return DecodePcxRuns(picture.coded, picture.height, picture.bytesPerLine, std::min(picture.bytesPerLine, stride), out,
                       stride);
}
