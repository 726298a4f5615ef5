// The three picture forms the windowed surfaces load, as far as they are read: a bitmap resource
// (information header, 256 colour entries, rows of the surface's stride, bottom row first), a BMP
// file (14-byte file header, 40-byte information header, 1024 bytes of colours, then the rows from
// byte 1078) and a PCX file (128-byte header, run-length coded rows top row first, 768 bytes of
// palette at the end). Everything is checked here before a surface is touched: a picture that
// does not describe an 8-bit picture which its bytes really hold is refused.
#pragma once

#include <span>
#include <vector>

#include "platform/framework/file.h"
#include "platform/gdi/dib.h"
#include "platform/win/wintypes.h"

constexpr int kColourTableBytes = 256 * 4;
// Larger sides are damaged headers, not pictures.
constexpr int kMaxDibSide = 16384;

struct ResourcePicture {
  int width = 0;
  int height = 0;
  const BYTE* colours = nullptr;  // 256 (blue, green, red, reserved) entries
  const BYTE* bits = nullptr;     // height rows of DibStride(width) bytes, bottom row first
};
BOOL ReadResourcePicture(std::span<const BYTE> data, ResourcePicture* picture);

struct BmpHeaders {
  BYTE fileHeader[14];
  BITMAPINFOHEADER info;
};
// Reads both headers from the start of the file. FALSE unless they describe an uncompressed
// 8-bit, bottom-up picture whose colours and rows the file holds in full.
BOOL ReadBmpHeaders(CFile& file, BmpHeaders* headers);
// The 1024 colour bytes behind the headers, all of them.
BOOL ReadBmpColourTable(CFile& file, BYTE* quads);

struct PcxPicture {
  int width = 0;
  int height = 0;
  int bytesPerLine = 0;
  std::vector<BYTE> coded;  // from byte 128 up to the palette
};
// Reads the header and the coded rows. FALSE for a short file or unusable sizes, and for coded
// data that ends before the last row (so that a decode cannot run out of bytes).
BOOL ReadPcxPicture(CFile& file, PcxPicture* picture);
// The 768-byte palette at the end of the file, as 256 (blue, green, red, 0) entries.
BOOL ReadPcxPalette(CFile& file, BYTE* quads);
// Decodes the rows into memory rows of `stride` bytes from `out`, top row first. Each row gets
// its bytes-per-line bytes, cut at the stride. FALSE when the coded bytes end before the last row;
// with out null it only checks.
BOOL DecodePcxRows(const PcxPicture& picture, BYTE* out, int stride);
